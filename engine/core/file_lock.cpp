#include "engine/core/file_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

FileLock::FileLock(const std::filesystem::path& file) {
    // O_NONBLOCK: a FIFO at the name must not hang the save; fstat refuses it below.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem_ = "cannot open the lock " + file.string() + ": " + std::strerror(errno);
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        problem_ = "the lock " + file.string() + " is not a regular file";
        ::close(fd);
        return;
    }
    int rc = 0;
#ifndef __EMSCRIPTEN__
    // A page's files are its own memory: other tabs share only IndexedDB, which the page guards.
    do rc = ::flock(fd, LOCK_EX);
    while (rc != 0 && errno == EINTR);
#endif
    if (rc != 0) {
        problem_ = "cannot lock " + file.string() + ": " + std::strerror(errno);
        ::close(fd);
        return;
    }
    fd_ = fd;
}

FileLock::~FileLock() {
    // Closing the descriptor releases the lock; a killed process releases it the same way.
    if (fd_ >= 0) ::close(fd_);
}

std::filesystem::path dataLockFile(const std::filesystem::path& dataDir) {
    return (dataDir.empty() ? std::filesystem::path(".") : dataDir) / "data.lock";
}

}  // namespace eng
