/*
 * Keeps one descriptor open for appending and renames the file aside when the next line would pass
 * the limit. append drives it all: it opens the file on first use, rotates when needed, then
 * writes. size_ is read from the file on opening and counted up after that, so the limit check
 * needs no system call.
 */
#include "engine/core/rotating_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/log.h"

namespace eng {

RotatingFile::RotatingFile(std::filesystem::path path, size_t limit) : path_(std::move(path)), limit_(limit) {}

RotatingFile::~RotatingFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::filesystem::path RotatingFile::olderPath() const {
    auto older = path_;
    older += ".1";
    return older;
}

// failed_ is set before the warning goes out, so an append reached from inside the logger would
// return at once.
void RotatingFile::fail(const std::string& why) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    failed_ = true;
    Log::warning("cannot write " + path_.string() + " (" + why + "); its lines are dropped from now on");
}

bool RotatingFile::open() {
    // O_NOFOLLOW makes a link fail with ELOOP, and O_NONBLOCK keeps the call from hanging on a
    // pipe, which the type check then turns away.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        fail(errno == ELOOP ? "it is a link" : std::strerror(errno));
        return false;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        fail(std::strerror(errno));
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        fail("it is not a regular file");
        return false;
    }
    size_ = static_cast<size_t>(st.st_size);
    return true;
}

void RotatingFile::append(std::string_view line) {
    if (failed_) return;
    if (fd_ < 0 && !open()) return;
    std::string text(line);
    text += '\n';
    // With a limit of 100 and 90 bytes written, 9 characters plus the line feed still fit; 10
    // rotate. An empty file is not rotated, so an overlong line is written whole.
    if (size_ > 0 && size_ + text.size() > limit_) {
        ::close(fd_);
        fd_ = -1;
        // rename() replaces the older file in one step; a link there is replaced, not followed.
        if (std::rename(path_.c_str(), olderPath().c_str()) != 0) {
            fail(std::strerror(errno));
            return;
        }
        if (!open()) return;
    }
    const char* p = text.data();
    size_t left = text.size();
    // write() may take only part of the text, so the loop goes on from the first unwritten byte.
    while (left > 0) {
        ssize_t n = ::write(fd_, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(std::strerror(errno));
            return;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    size_ += text.size();
}

}  // namespace eng
