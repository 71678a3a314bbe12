/*
 * Turns the engine's console output off and adds a sink that passes each log line to Android's
 * log, where levels other than error and warning become info.
 */
#include "system_log.h"

#include <android/log.h>

#include "engine/core/log.h"

namespace toyshelf::android {

void logToSystem() {
    eng::Log::setConsole(false);
    eng::Log::addSink([](const eng::LogLine& line) {
        int priority = line.level == eng::LogLevel::Error     ? ANDROID_LOG_ERROR
                       : line.level == eng::LogLevel::Warning ? ANDROID_LOG_WARN
                                                              : ANDROID_LOG_INFO;
        __android_log_write(priority, "toyshelf", line.text.c_str());
    });
}

}  // namespace toyshelf::android
