#include "engine/core/data_folder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <string_view>
#include <unistd.h>

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kProbePrefix = ".write-test-";

// Probes a kill left behind: their process is gone.
void removeStaleProbes(const fs::path& dir) {
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.rfind(kProbePrefix, 0) != 0) continue;
        std::string digits = name.substr(kProbePrefix.size());
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        pid_t pid = static_cast<pid_t>(std::stol(digits));
        if (pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH) ::unlink(it->path().c_str());
    }
}

// Creates a file in `dir`, syncs it and removes it; an empty string when that worked.
std::string probeWrite(const fs::path& dir) {
#ifdef O_TMPFILE
    // A file without a name: a kill at any moment leaves nothing behind.
    int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
        int err = ::fsync(fd) == 0 ? 0 : errno;
        ::close(fd);
        return err == 0 || err == EINVAL ? std::string() : std::strerror(err);
    }
    // Only a file system without unnamed files goes on to a named probe.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return std::strerror(errno);
#endif
    // A name the next start recognises (and removes once its process is gone).
    fs::path probe = dir / (std::string(kProbePrefix) + std::to_string(::getpid()));
    ::unlink(probe.c_str());
    int named = ::open(probe.c_str(), O_CREAT | O_EXCL | O_NOFOLLOW | O_WRONLY | O_CLOEXEC, 0600);
    if (named < 0) return std::strerror(errno);
    int err = ::fsync(named) == 0 ? 0 : errno;
    ::close(named);
    ::unlink(probe.c_str());
    return err == 0 || err == EINVAL ? std::string() : std::strerror(err);
}

}  // namespace

std::string dataFolderProblem(const fs::path& dir) {
    std::error_code ec;
    auto status = fs::status(dir, ec);
    if (status.type() != fs::file_type::not_found && !fs::is_directory(status))
        return "the data folder " + dir.string() + " is not a folder";
    if (!fs::is_directory(status) && !fs::create_directories(dir, ec) && ec)
        return "the data folder " + dir.string() + " cannot be created: " + ec.message();
    removeStaleProbes(dir);
    if (std::string why = probeWrite(dir); !why.empty())
        return "the data folder " + dir.string() + " cannot be written: " + why;
    // Anything but a regular file there is moved aside and replaced when the engine starts.
    fs::path id = dir / "device_id";
    if (fs::symlink_status(id, ec).type() == fs::file_type::regular && ::access(id.c_str(), R_OK) != 0)
        return id.string() + " cannot be read: " + std::strerror(errno);
    return {};
}

}  // namespace eng
