// Facts about the device the game runs on, as the platform reports them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

struct DeviceInfo {
    int processorCount = 1;
    int systemMemoryMB = 0;
    int graphicsMemoryMB = 0;
    int graphicsVendorId = 0;
    std::string graphicsDeviceName;
    std::string uniqueId;
};

// The id goes into file names: 1 to 64 letters, digits, '-' or '_'.
constexpr size_t kMaxDeviceIdLength = 64;
bool isValidDeviceId(std::string_view id);

// Reads this machine: the processors this process may run on and the memory, from the system; the unique id is kept in
// `dataDir`/device_id, generated once. An id file that is not a valid id is replaced by a new
// one; one that cannot be read or written leaves an id for this run only. Both log a warning,
// also put in `problem`. Never throws. Graphics facts are left for the renderer to fill in.
DeviceInfo probeHostDevice(const std::filesystem::path& dataDir, std::string* problem = nullptr);

}  // namespace eng
