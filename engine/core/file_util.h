// Whole-file reads and crash-safe writes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// Throws eng::Error when the file cannot be read.
std::string readFile(const std::filesystem::path& path);
// Writes `path.tmp` in the same folder, flushes it to disk, then renames it over `path`,
// so a crash leaves either the old content or the new, never half of one. Creates the folder.
// Throws eng::Error on failure.
void writeFileAtomic(const std::filesystem::path& path, std::string_view content);

}  // namespace eng
