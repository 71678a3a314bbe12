#include "app/record_writer.h"

#include "engine/core/log.h"

namespace toyshelf {

RecordWriter::RecordWriter(eng::Engine& engine, const std::filesystem::path& file) : engine_(engine), out_(file) {
    journalId_ = engine_.journal().subscribe([this](const eng::Notice& n) { write(n); });
    logId_ = eng::Log::addSink([this](const eng::LogLine& line) {
        eng::Engine* e = eng::Engine::current();
        write({e ? e->time().frameCount : 0, "log", {{"level", eng::logLevelName(line.level)}, {"text", line.text}}});
    });
}

RecordWriter::~RecordWriter() {
    eng::Log::removeSink(logId_);
    engine_.journal().unsubscribe(journalId_);
}

void RecordWriter::write(const eng::Notice& n) {
    nlohmann::ordered_json line{{"frame", n.frame}, {"kind", n.kind}};
    for (auto& [k, v] : n.fields.items()) line[k] = v;
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
}

}  // namespace toyshelf
