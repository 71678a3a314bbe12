// Whole-file reads and crash-safe writes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/error.h"

namespace eng {

// Throws eng::Error when the file cannot be read.
std::string readFile(const std::filesystem::path& path);

// The name holds something other than a regular file: a folder, a link, a FIFO, a device.
class NotAFileError : public Error {
public:
    using Error::Error;
};

// Reads a file of the data folder, where anyone may have put anything: only a regular file is
// read, never through a link, and opening never blocks (a FIFO would). Throws NotAFileError for
// anything else at that name, eng::Error when it cannot be read.
std::string readDataFile(const std::filesystem::path& path);
// The same, reading at most `limit` bytes; `truncated` tells whether the file held more.
std::string readDataFilePrefix(const std::filesystem::path& path, size_t limit, bool& truncated);

// Writes a temporary file of this copy's own in the same folder ("<name>.<pid>-<random>.tmp")
// and syncs it, renames it over `path`, then syncs the folder, so that once this returns the new
// content survives a crash or power loss, and a crash before leaves the old content whole. The
// temporary file is always created new under a fresh name, never through a link, so two copies
// of the game never touch each other's; those a killed copy left are removed afterwards. Creates
// the folder. Throws eng::Error naming the file and the reason (a full disk, a read-only
// folder...); the old content is then untouched.
void writeFileAtomic(const std::filesystem::path& path, std::string_view content);
// The same, but only when nothing is at `path` yet: false, and nothing written, when something is.
bool writeNewFileAtomic(const std::filesystem::path& path, std::string_view content);

// Moves `path` (a file, a link, a folder) to `stem`, or `stem.1`, `stem.2`... whichever is free
// first, past those a unique name, never replacing an existing one. Returns the name it was moved
// to; throws eng::Error when it cannot move it.
std::filesystem::path moveAsideUnique(const std::filesystem::path& path, const std::filesystem::path& stem);

}  // namespace eng
