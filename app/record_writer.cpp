#include "app/record_writer.h"

#include "engine/core/log.h"

namespace toyshelf {

RecordWriter::RecordWriter(const std::filesystem::path& file) : out_(file) {
    logId_ = eng::Log::addSink([this](const eng::LogLine& line) {
        eng::Engine* e = eng::Engine::current();
        write({e ? e->time().frameCount : 0, "log", {{"level", eng::logLevelName(line.level)}, {"text", line.text}}});
    });
}

RecordWriter::~RecordWriter() {
    detach();
    eng::Log::removeSink(logId_);
}

void RecordWriter::attach(eng::Engine& engine) {
    detach();
    engine_ = &engine;
    journalId_ = engine.journal().subscribe([this](const eng::Notice& n) { write(n); });
}

void RecordWriter::detach() {
    if (!engine_) return;
    engine_->journal().unsubscribe(journalId_);
    engine_ = nullptr;
}

void RecordWriter::write(const eng::Notice& n) {
    nlohmann::ordered_json line{{"frame", n.frame}, {"kind", n.kind}};
    for (auto& [k, v] : n.fields.items()) line[k] = v;
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
}

}  // namespace toyshelf
