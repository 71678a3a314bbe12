// Whole-file reads and crash-safe writes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// Throws eng::Error when the file cannot be read.
std::string readFile(const std::filesystem::path& path);
// Reads at most `limit` bytes; `truncated` tells whether the file held more.
// Throws eng::Error when the file cannot be read.
std::string readFilePrefix(const std::filesystem::path& path, size_t limit, bool& truncated);

// Writes `path.tmp` in the same folder and syncs it, renames it over `path`, then syncs the
// folder, so that once this returns the new content survives a crash or power loss, and a crash
// before leaves the old content whole. Creates the folder. Throws eng::Error naming the file and
// the reason (a full disk, a read-only folder...); the old content is then untouched.
void writeFileAtomic(const std::filesystem::path& path, std::string_view content);

// Moves `path` to `stem`, or `stem.1`, `stem.2`... whichever is free first, never replacing an
// existing file. Returns the name it was moved to; throws eng::Error when it cannot move it.
std::filesystem::path moveAsideUnique(const std::filesystem::path& path, const std::filesystem::path& stem);

}  // namespace eng
