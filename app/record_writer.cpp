/*
 * Writes log lines and engine notices to a file, one JSON object a line. Both sources end in
 * write(), which gives up for good at the first failure. The log sink lasts as long as the writer,
 * the journal subscription only from attach() to detach().
 */
#include "app/record_writer.h"

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"

namespace toyshelf {

RecordWriter::RecordWriter(const std::filesystem::path& file) : out_(std::fopen(file.c_str(), "we")) {
    if (!out_) failure_ = std::strerror(errno);
    logId_ = eng::Log::addSink([this](const eng::LogLine& line) {
        // Lines logged while no engine is current are filed under frame 0.
        eng::Engine* e = eng::Engine::current();
        write({e ? e->time().frameCount : 0, "log", {{"level", eng::logLevelName(line.level)}, {"text", line.text}}});
    });
}

RecordWriter::~RecordWriter() {
    // Both sources are cut off before the file closes, so no late line reaches a closed file.
    detach();
    eng::Log::removeSink(logId_);
    if (out_) std::fclose(out_);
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
    // A failed open has set this too, which keeps a null file from fwrite.
    if (!failure_.empty()) return;
    nlohmann::ordered_json line{{"frame", n.frame}, {"kind", n.kind}};
    for (auto& [k, v] : n.fields.items()) line[k] = v;
    // Invalid UTF-8 is replaced, where dump() would otherwise throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    // Flushed line by line: a kill keeps every line before it. A full disk shows at the flush.
    if (std::fwrite(text.data(), 1, text.size(), out_) != text.size() || std::fflush(out_) != 0)
        failure_ = std::strerror(errno);
}

}  // namespace toyshelf
