// Where the runner may write what it is asked to: never over a file the game keeps.
#pragma once

#include <filesystem>
#include <string>

namespace toyshelf {

// Why `output` must not be written: it is, or resolves (links followed, or as another name of the
// same file) to, something inside the data folder `dataDir`. Empty when it may be written.
std::string outputPathProblem(const std::filesystem::path& output, const std::filesystem::path& dataDir);

}  // namespace toyshelf
