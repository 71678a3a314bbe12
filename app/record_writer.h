// Writes what a run noticed as JSON lines: {"frame":N,"kind":...,...}.
#pragma once

#include <fstream>
#include <filesystem>

#include "engine/core/engine.h"

namespace toyshelf {

class RecordWriter {
public:
    RecordWriter(eng::Engine& engine, const std::filesystem::path& file);
    ~RecordWriter();
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;
    bool ok() const { return static_cast<bool>(out_); }

private:
    void write(const eng::Notice& n);
    eng::Engine& engine_;
    std::ofstream out_;
    int journalId_;
    int logId_;
};

}  // namespace toyshelf
