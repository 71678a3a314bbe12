#include "engine/core/file_util.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <signal.h>
#include <sys/stat.h>
#include <fstream>
#include <sstream>
#include <stdlib.h>
#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/core/error.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const char* what, const fs::path& path, int err) {
    throw Error(std::string("Failed to ") + what + " '" + path.string() + "': " + std::strerror(err));
}

// Closes on every path out, so an error never leaks a descriptor.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    int release() {
        int f = fd;
        fd = -1;
        return f;
    }
};

void syncFolder(const fs::path& file) {
    fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    Fd d{::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (d.fd < 0) fail("sync the folder of", file, errno);
    // Some file systems cannot sync a folder; the rename is then as durable as they allow.
    if (::fsync(d.fd) != 0 && errno != EINVAL && errno != ENOTSUP) fail("sync the folder of", file, errno);
}

}  // namespace

std::string readFile(const fs::path& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) throw Error("Failed to read '" + path.string() + "': it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error("Failed to read '" + path.string() + "': " + std::strerror(errno));
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) throw Error("Failed to read '" + path.string() + "': read error");
    return ss.str();
}

namespace {

std::string readOpenFile(int fd, const fs::path& path, size_t limit, bool& truncated) {
    std::string out;
    char buf[16384];
    for (;;) {
        size_t want = sizeof buf;
        if (limit != std::string::npos) want = std::min(want, limit + 1 - out.size());
        ssize_t n = ::read(fd, buf, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("read", path, errno);
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
        if (limit != std::string::npos && out.size() > limit) break;
    }
    truncated = limit != std::string::npos && out.size() > limit;
    if (truncated) out.resize(limit);
    return out;
}

std::string readData(const fs::path& path, size_t limit, bool& truncated) {
    // O_NONBLOCK: opening a FIFO would wait for a writer; fstat then refuses it.
    Fd f{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC)};
    if (f.fd < 0) {
        if (errno == ELOOP) throw NotAFileError("Failed to read '" + path.string() + "': it is a link");
        fail("read", path, errno);
    }
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) fail("read", path, errno);
    if (S_ISDIR(st.st_mode)) throw NotAFileError("Failed to read '" + path.string() + "': it is a folder");
    if (!S_ISREG(st.st_mode)) throw NotAFileError("Failed to read '" + path.string() + "': it is not a regular file");
    return readOpenFile(f.fd, path, limit, truncated);
}

// Opens a temporary file of this copy's own next to `path`: a fresh name, created here and now,
// never through a link. Another copy's temporary file, live or torn, is never touched.
int createTemporary(const fs::path& path, fs::path& tmp) {
    std::random_device rd;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[48];
        std::snprintf(suffix, sizeof suffix, ".%ld-%08x.tmp", static_cast<long>(::getpid()), rd());
        tmp = path;
        tmp += suffix;
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// The process id in a temporary name of `path` ("<name>.<pid>-<random>.tmp"); 0 for the
// unnumbered name earlier builds used, -1 for a name that is not one of them.
long temporaryOwner(const std::string& name, const std::string& base) {
    if (name == base + ".tmp") return 0;
    if (name.size() < base.size() + 6 || name.rfind(base + ".", 0) != 0 || !name.ends_with(".tmp")) return -1;
    std::string middle = name.substr(base.size() + 1, name.size() - base.size() - 5);
    size_t dash = middle.find('-');
    if (dash == 0 || dash == std::string::npos || dash > 9) return -1;
    if (middle.find_first_not_of("0123456789") != dash) return -1;
    return std::stol(middle.substr(0, dash));
}

// Temporary files of `path` that a killed copy left: their process is gone. Anything that is not
// a file (a folder someone put there) is left alone.
void removeStaleTemporaries(const fs::path& path) {
    fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::string base = path.filename().string();
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        long owner = temporaryOwner(it->path().filename().string(), base);
        if (owner < 0 || owner == ::getpid()) continue;
        if (owner == 0 || (::kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH)) ::unlink(it->path().c_str());
    }
}

bool renameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    // Without an atomic check: the name was free a moment ago.
    std::error_code ec;
    if (fs::symlink_status(to, ec).type() != fs::file_type::not_found) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// Puts `path` at `target` unless something is there already: false with errno EEXIST then.
bool moveIfFree(const fs::path& path, const fs::path& target) {
    // link() refuses an existing name, so two runs can never pick the same one.
    if (::link(path.c_str(), target.c_str()) == 0) {
        if (::unlink(path.c_str()) != 0) {
            int err = errno;
            ::unlink(target.c_str());
            fail("move aside", path, err);
        }
        return true;
    }
    if (errno == EEXIST) return false;
    // Folders, and file systems without hard links (the browser's answer EMLINK).
    if (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP || errno == EMLINK) {
        if (renameNoReplace(path, target)) return true;
        if (errno == EEXIST) return false;
    }
    fail("move aside", path, errno);
}

}  // namespace

std::string readDataFile(const fs::path& path) {
    bool truncated = false;
    return readData(path, std::string::npos, truncated);
}

std::string readDataFilePrefix(const fs::path& path, size_t limit, bool& truncated) {
    return readData(path, limit, truncated);
}

namespace {

// Writes `content` to a synced temporary file of this copy's own next to `path`; returns its name.
fs::path writeTemporary(const fs::path& path, std::string_view content) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    fs::path tmp;
    Fd f{createTemporary(path, tmp)};
    if (f.fd < 0) fail("write", path, errno);
    auto abandon = [&](int err) {
        if (f.fd >= 0) ::close(f.release());
        ::unlink(tmp.c_str());
        fail("write", path, err);
    };
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(f.fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            abandon(errno);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // A full disk may only show here, when the data reaches the device.
    if (::fsync(f.fd) != 0) abandon(errno);
    if (::close(f.release()) != 0) abandon(errno);
    return tmp;
}

void saved(const fs::path& path) {
    syncFolder(path);
    removeStaleTemporaries(path);
    if (Engine* engine = Engine::current()) engine->platform().fileSaved(*engine, path);
}

}  // namespace

void writeFileAtomic(const fs::path& path, std::string_view content) {
    fs::path tmp = writeTemporary(path, content);
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        fail("write", path, err);
    }
    saved(path);
}

bool writeNewFileAtomic(const fs::path& path, std::string_view content) {
    fs::path tmp = writeTemporary(path, content);
    bool moved = false;
    try {
        moved = moveIfFree(tmp, path);
    } catch (...) {
        ::unlink(tmp.c_str());
        throw;
    }
    if (!moved) {
        ::unlink(tmp.c_str());
        return false;
    }
    saved(path);
    return true;
}

fs::path moveAsideUnique(const fs::path& path, const fs::path& stem) {
    constexpr int kNumbered = 1000;
    for (int n = 0; n < kNumbered; ++n) {
        fs::path target = stem;
        if (n > 0) target += "." + std::to_string(n);
        if (moveIfFree(path, target)) return target;
    }
    // Every numbered name is taken: one no earlier run can have used.
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto now = std::chrono::system_clock::now().time_since_epoch();
        char suffix[64];
        std::snprintf(suffix, sizeof suffix, ".%lld-%08x",
                      static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(now).count()), rd());
        fs::path target = stem;
        target += suffix;
        if (moveIfFree(path, target)) return target;
    }
    throw Error("Failed to move aside '" + path.string() + "': no free name");
}

}  // namespace eng
