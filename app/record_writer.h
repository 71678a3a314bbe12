// Writes what a run noticed as JSON lines: {"frame":N,"kind":...,...}.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/engine.h"

namespace toyshelf {

class RecordWriter {
public:
    // Opens the file and takes every log line from now on, so warnings raised while the engine
    // starts (a damaged store, an unusable device id) are in the record too, at frame 0.
    explicit RecordWriter(const std::filesystem::path& file);
    ~RecordWriter();
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;
    // Empty while every line reached the file; else why one did not (a full disk), and
    // nothing more is written.
    const std::string& failure() const { return failure_; }
    bool ok() const { return failure_.empty(); }

    // Takes the engine's journal too, until detach(), which must come before the engine is gone.
    void attach(eng::Engine& engine);
    void detach();

private:
    void write(const eng::Notice& n);
    std::FILE* out_ = nullptr;
    std::string failure_;
    eng::Engine* engine_ = nullptr;
    int journalId_ = -1;
    int logId_;
};

}  // namespace toyshelf
