// An exclusive lock that every copy of the game on one data folder respects.
#pragma once

#include <filesystem>
#include <string>

namespace eng {

// Holds flock() on `file` (created when missing, never through a link) until destroyed; other
// processes, and other opens in this one, wait for it. When the file cannot be used (a read-only
// folder, something other than a file at its name) the lock is not held and problem() says why:
// the caller goes on unlocked, as it would with one copy.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& file);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return fd_ >= 0; }
    const std::string& problem() const { return problem_; }

private:
    int fd_ = -1;
    std::string problem_;
};

// The lock file of a data folder: one for every file the game keeps there.
std::filesystem::path dataLockFile(const std::filesystem::path& dataDir);

}  // namespace eng
