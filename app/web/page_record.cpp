/*
 * Forwards journal notices and log lines to the page through send() for as long as the object
 * lives; both callbacks capture this, so the destructor has to remove them.
 */
#include "app/web/page_record.h"

#include "engine/core/log.h"
#include "engine/platform/web/web_platform.h"

namespace toyshelf {

PageRecord::PageRecord(eng::Engine& engine) : engine_(engine) {
    journalId_ = engine_.journal().subscribe([this](const eng::Notice& n) { send(n); });
    logId_ = eng::Log::addSink([this](const eng::LogLine& line) {
        send({engine_.time().frameCount, "log", {{"level", eng::logLevelName(line.level)}, {"text", line.text}}});
    });
}

PageRecord::~PageRecord() {
    eng::Log::removeSink(logId_);
    engine_.journal().unsubscribe(journalId_);
}

void PageRecord::send(const eng::Notice& n) {
    nlohmann::ordered_json line{{"frame", n.frame}, {"kind", n.kind}};
    for (auto& [k, v] : n.fields.items()) line[k] = v;
    // Indent -1 keeps the JSON on one line, and invalid UTF-8 is replaced where dump() would
    // otherwise throw.
    eng::webNotice(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace toyshelf
