// Runs a stretch of a test without the super-user's right to ignore file permissions, so
// read-only folders and unreadable files behave as on a phone even when tests run as root.
#pragma once

#include <sys/stat.h>
#include <cstdlib>
#include <unistd.h>

#include <filesystem>

namespace testsupport {

class Unprivileged {
public:
    static constexpr uid_t kNobody = 65534;

    Unprivileged() {
        if (::geteuid() != 0) return;
        switched_ = ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
        if (!switched_) {
            ::seteuid(0);
            ::setegid(0);
        }
        failed_ = !switched_;
    }
    ~Unprivileged() {
        if (!switched_) return;
        if (::seteuid(0) != 0 || ::setegid(0) != 0) std::abort();
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

    // False when running as root and the switch was refused: the test should skip.
    bool ok() const { return !failed_; }

private:
    bool switched_ = false;
    bool failed_ = false;
};

// chmod that the test undoes, so the folder can be removed afterwards.
class ScopedMode {
public:
    ScopedMode(std::filesystem::path path, std::filesystem::perms mode) : path_(std::move(path)) {
        old_ = std::filesystem::status(path_).permissions();
        std::filesystem::permissions(path_, mode);
    }
    ~ScopedMode() {
        std::error_code ec;
        std::filesystem::permissions(path_, old_, ec);
    }

private:
    std::filesystem::path path_;
    std::filesystem::perms old_;
};

}  // namespace testsupport
