#include "system_log.h"

#include <android/log.h>

#include "engine/core/log.h"

namespace toyshelf::android {

void logToSystem() {
    eng::Log::setConsole(false);
    // The process outlives a game ended by the back key, and a relaunch in it starts here again:
    // one sink for the process, or each line would be written once per launch.
    static const int sink = eng::Log::addSink([](const eng::LogLine& line) {
        int priority = line.level == eng::LogLevel::Error     ? ANDROID_LOG_ERROR
                       : line.level == eng::LogLevel::Warning ? ANDROID_LOG_WARN
                                                              : ANDROID_LOG_INFO;
        __android_log_write(priority, "toyshelf", line.text.c_str());
    });
    (void)sink;
}

}  // namespace toyshelf::android
