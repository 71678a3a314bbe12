// Whether a writable data folder can hold the game's files, checked before a run uses it.
#pragma once

#include <filesystem>
#include <string>

namespace eng {

// Creates the folder if needed and tries a real write in it. Returns why it cannot be used (it
// is a file, cannot be created or written, its device id file is unreadable), or an empty string
// when it can. Leaves nothing behind but the folder itself, even when killed, and removes the
// probes of earlier runs that were.
std::string dataFolderProblem(const std::filesystem::path& dir);

}  // namespace eng
