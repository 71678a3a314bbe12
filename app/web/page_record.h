// Hands the page one JSON line per thing a player or the host layer would notice, with the
// game's log lines, in the runner's record format: the page and its tests read the game by them.
#pragma once

#include "engine/core/engine.h"

namespace toyshelf {

class PageRecord {
public:
    explicit PageRecord(eng::Engine& engine);
    ~PageRecord();
    PageRecord(const PageRecord&) = delete;
    PageRecord& operator=(const PageRecord&) = delete;

private:
    void send(const eng::Notice& notice);
    eng::Engine& engine_;
    int journalId_ = 0;
    int logId_ = 0;
};

}  // namespace toyshelf
