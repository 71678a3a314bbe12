// The device rating table and what each rating applies.
#include "shell/device_performance_util.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/quality.h"
#include "services/talking_handle.h"

const char* levelName(DevicePerformanceLevel level) {
    switch (level) {
        case DevicePerformanceLevel::Low:
            return "Low";
        case DevicePerformanceLevel::Mid:
            return "Mid";
        case DevicePerformanceLevel::High:
            return "High";
    }
    // Reached only by a value outside the three enumerators, such as one made by a cast.
    return "Low";
}

void DevicePerformanceUtil::setDevicePerformanceLevel() {
    const auto& device = eng::Engine::get().device();
    eng::Log::info("CPU核心数:" + std::to_string(device.processorCount));
    eng::Log::info("显存:" + std::to_string(device.graphicsMemoryMB));
    eng::Log::info("内存:" + std::to_string(device.systemMemoryMB));
    // The vendor test comes first, so an Intel device rates Low without its memory or processor
    // count being looked at.
    auto level = device.graphicsVendorId == kIntelVendorId ? DevicePerformanceLevel::Low : checkAndroid();
    setQuality(level);
}

DevicePerformanceLevel DevicePerformanceUtil::checkAndroid() {
    const auto& device = eng::Engine::get().device();
    const int p = device.processorCount;
    const int g = device.graphicsMemoryMB;
    const int s = device.systemMemoryMB;
    if (p < 5) return DevicePerformanceLevel::Low;
    // Graphics memory picks the branch and system memory decides within it. High needs both 6000
    // and 8000: g = 8000 with s = 6000 gives Mid, and g = 4000 with s = 16000 also stops at Mid.
    if (g >= 6000) {
        if (s >= 8000) return DevicePerformanceLevel::High;
        if (s >= 4000) return DevicePerformanceLevel::Mid;
        return DevicePerformanceLevel::Low;
    }
    if (g >= 2000) return s >= 4000 ? DevicePerformanceLevel::Mid : DevicePerformanceLevel::Low;
    return DevicePerformanceLevel::Low;
}

void DevicePerformanceUtil::setQuality(DevicePerformanceLevel type) {
    std::string text = std::string(kRatingPrefix) + levelName(type);
    eng::Log::info(text);
    TalkingHandle::onEvent(text);

    struct Applied {
        int qualityLevel;
        float fixedStep;
    };
    // Indexed by the enum's value, so the rows must stay in the order Low, Mid, High, and a new
    // level needs its own row. Mid is 1 and takes quality 4 with a 0.03 s step. A lower rating
    // gets a longer step and so fewer physics steps: 20 a second for Low against 50 for High.
    static constexpr Applied kApplied[] = {{2, 0.05f}, {4, 0.03f}, {6, 0.02f}};
    const Applied& a = kApplied[static_cast<int>(type)];
    eng::QualitySettings::setQualityLevel(a.qualityLevel);
    eng::Time::setFixedDeltaTime(a.fixedStep);
}
