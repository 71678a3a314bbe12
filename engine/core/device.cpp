#include "engine/core/device.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

#include "engine/core/file_lock.h"
#include "engine/core/file_util.h"
#include "engine/core/log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

int systemMemoryMB() {
    std::ifstream in("/proc/meminfo");
    std::string key;
    long kb = 0;
    // Reads a label and a number, then drops the rest of the line with its unit. A value of
    // 16384000 kB gives 16000 MB; 0 means the label was not found.
    while (in >> key >> kb) {
        if (key == "MemTotal:") return static_cast<int>(kb / 1024);
        in.ignore(256, '\n');
    }
    return 0;
}

// The processors this process may run on: a container or a pinned process gets fewer than the
// machine has, and the rating is about what the game can use.
int usableProcessors() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::string newDeviceId() {
    std::random_device rd;
    std::ostringstream ss;
    // Each round keeps four random bits as one hex digit, so the id has 16 characters and passes
    // isValidDeviceId.
    for (int i = 0; i < 16; ++i) ss << std::hex << (rd() & 0xf);
    return ss.str();
}

std::string printable(std::string_view text) {
    std::string out;
    // Keeps control bytes and overlong content of a damaged file out of the log.
    for (char c : text.substr(0, 32)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    return text.size() > 32 ? out + "..." : out;
}

}  // namespace

bool isValidDeviceId(std::string_view id) {
    if (id.empty() || id.size() > kMaxDeviceIdLength) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

DeviceInfo probeHostDevice(const fs::path& dataDir, std::string* problem) {
    DeviceInfo info;
    info.processorCount = usableProcessors();
    info.systemMemoryMB = systemMemoryMB();
    if (dataDir.empty()) return info;
    auto report = [&](const std::string& text) {
        Log::warning(text);
        if (problem) *problem = text;
    };
    fs::path idFile = dataDir / "device_id";
    // Two copies starting at once read, and when needed write, one after the other: one id.
    FileLock lock(dataLockFile(dataDir));
    std::error_code ec;
    if (fs::symlink_status(idFile, ec).type() != fs::file_type::not_found) {
        try {
            bool truncated = false;
            // A line feed may follow the longest id; anything longer is not ours.
            std::string id = readDataFilePrefix(idFile, kMaxDeviceIdLength + 2, truncated);
            while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
            if (!truncated && isValidDeviceId(id)) {
                info.uniqueId = id;
                return info;
            }
            report("Device id in " + idFile.string() + " is not usable (\"" + printable(id) +
                   "\"); replaced by a new one");
        } catch (const NotAFileError& e) {
            // A folder, link or FIFO in its place would stop every save keyed by the id: kept
            // aside, like a damaged store, and replaced.
            fs::path stem = idFile;
            stem += ".damaged";
            try {
                fs::path aside = moveAsideUnique(idFile, stem);
                report("Device id " + idFile.string() + " is not a file (" + e.what() + "); moved to " +
                       aside.string() + " and replaced by a new one");
            } catch (const std::exception& moveError) {
                info.uniqueId = newDeviceId();
                report("Device id " + idFile.string() + " is not a file and could not be moved aside (" +
                       moveError.what() + "); using " + info.uniqueId + " for this run only");
                return info;
            }
        } catch (const std::exception& e) {
            info.uniqueId = newDeviceId();
            report("Device id " + idFile.string() + " cannot be read (" + e.what() + "); using " + info.uniqueId +
                   " for this run only");
            return info;
        }
    }
    info.uniqueId = newDeviceId();
    try {
        bool absent = fs::symlink_status(idFile, ec).type() == fs::file_type::not_found;
        if (!absent) {
            writeFileAtomic(idFile, info.uniqueId + "\n");
        } else if (!writeNewFileAtomic(idFile, info.uniqueId + "\n")) {
            // Another copy, without the lock, put its id there first: that one is the id.
            bool truncated = false;
            std::string id = readDataFilePrefix(idFile, kMaxDeviceIdLength + 2, truncated);
            while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
            if (truncated || !isValidDeviceId(id)) throw Error("another copy wrote an unusable one");
            info.uniqueId = id;
        }
    } catch (const std::exception& e) {
        report("Device id not kept (" + std::string(e.what()) + "); using " + info.uniqueId + " for this run only");
    }
    return info;
}

}  // namespace eng
