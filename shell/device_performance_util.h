// Rates the device as low, mid or high and sets the render quality and physics step to match.
#pragma once

#include <string>

enum class DevicePerformanceLevel { Low = 0, Mid = 1, High = 2 };

// "Low", "Mid" or "High": the name as logged and reported.
const char* levelName(DevicePerformanceLevel level);

class DevicePerformanceUtil {
public:
    static constexpr int kIntelVendorId = 0x8086;
    static constexpr const char* kRatingPrefix = "当前性能评级为:";

    // Logs the device figures, rates the device (Intel graphics always rate Low), then logs and
    // reports the rating as an analytics event and applies its quality level and time step.
    static void setDevicePerformanceLevel();

private:
    // The rating by processor count, graphics memory and system memory.
    static DevicePerformanceLevel checkAndroid();
    static void setQuality(DevicePerformanceLevel type);
};
