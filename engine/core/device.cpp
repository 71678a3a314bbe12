#include "engine/core/device.h"

#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "engine/core/file_util.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

int systemMemoryMB() {
    std::ifstream in("/proc/meminfo");
    std::string key;
    long kb = 0;
    while (in >> key >> kb) {
        if (key == "MemTotal:") return static_cast<int>(kb / 1024);
        in.ignore(256, '\n');
    }
    return 0;
}

std::string newDeviceId() {
    std::random_device rd;
    std::ostringstream ss;
    for (int i = 0; i < 16; ++i) ss << std::hex << (rd() & 0xf);
    return ss.str();
}

}  // namespace

DeviceInfo probeHostDevice(const fs::path& dataDir) {
    DeviceInfo info;
    info.processorCount = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    info.systemMemoryMB = systemMemoryMB();
    if (!dataDir.empty()) {
        fs::path idFile = dataDir / "device_id";
        std::error_code ec;
        if (fs::exists(idFile, ec)) {
            std::string id = readFile(idFile);
            while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
            info.uniqueId = id;
        }
        if (info.uniqueId.empty()) {
            info.uniqueId = newDeviceId();
            writeFileAtomic(idFile, info.uniqueId + "\n");
        }
    }
    return info;
}

}  // namespace eng
