#include "engine/core/file_util.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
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

std::string readFilePrefix(const fs::path& path, size_t limit, bool& truncated) {
    Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (f.fd < 0) fail("read", path, errno);
    std::string out(limit + 1, '\0');
    size_t got = 0;
    while (got < out.size()) {
        ssize_t n = ::read(f.fd, out.data() + got, out.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("read", path, errno);
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    truncated = got > limit;
    out.resize(std::min(got, limit));
    return out;
}

void writeFileAtomic(const fs::path& path, std::string_view content) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    fs::path tmp = path;
    tmp += ".tmp";
    Fd f{::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
    if (f.fd < 0) fail("write", path, errno);
    auto abandon = [&](int err) {
        ::close(f.release());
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
    if (::close(f.release()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        fail("write", path, err);
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        fail("write", path, err);
    }
    syncFolder(path);
    if (Engine* engine = Engine::current()) engine->platform().fileSaved(*engine, path);
}

fs::path moveAsideUnique(const fs::path& path, const fs::path& stem) {
    for (int n = 0; n < 1000; ++n) {
        fs::path target = stem;
        if (n > 0) target += "." + std::to_string(n);
        // link() refuses an existing name, so two runs can never pick the same one.
        if (::link(path.c_str(), target.c_str()) == 0) {
            if (::unlink(path.c_str()) != 0) {
                int err = errno;
                ::unlink(target.c_str());
                fail("move aside", path, err);
            }
            return target;
        }
        if (errno == EEXIST) continue;
        // File systems without hard links: fall back to a rename onto a name that is free now.
        if (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP) {
            std::error_code ec;
            if (fs::exists(target, ec)) continue;
            if (std::rename(path.c_str(), target.c_str()) == 0) return target;
        }
        fail("move aside", path, errno);
    }
    throw Error("Failed to move aside '" + path.string() + "': too many earlier copies");
}

}  // namespace eng
