// Facts about the device the game runs on, as the platform reports them.
#pragma once

#include <filesystem>
#include <string>

namespace eng {

struct DeviceInfo {
    int processorCount = 1;
    int systemMemoryMB = 0;
    int graphicsMemoryMB = 0;
    int graphicsVendorId = 0;
    std::string graphicsDeviceName;
    std::string uniqueId;
};

// Reads this machine: processor count and memory from the system; the unique id is kept in
// `dataDir`/device_id, generated once. Graphics facts are left for the renderer to fill in.
DeviceInfo probeHostDevice(const std::filesystem::path& dataDir);

}  // namespace eng
