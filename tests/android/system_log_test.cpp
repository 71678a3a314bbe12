// The app's log sink, with the system log caught here: a game relaunched in the same process
// must not write each line twice.
#include "system_log.h"

#include <android/log.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {
std::vector<std::pair<int, std::string>> written;
}

extern "C" int __android_log_write(int priority, const char* tag, const char* text) {
    if (std::string(tag) == "toyshelf") written.emplace_back(priority, text);
    return 1;
}

TEST(SystemLog, OneSinkForTheProcessWhateverTheLaunches) {
    toyshelf::android::logToSystem();
    toyshelf::android::logToSystem();  // the game relaunched after the back key ended it
    written.clear();
    eng::Log::info("chooser");
    eng::Log::warning("slow disk");
    eng::Log::error("no window");
    const std::vector<std::pair<int, std::string>> expected = {
        {ANDROID_LOG_INFO, "chooser"}, {ANDROID_LOG_WARN, "slow disk"}, {ANDROID_LOG_ERROR, "no window"}};
    EXPECT_EQ(written, expected);
    EXPECT_FALSE(eng::Log::console());
    eng::Log::setConsole(true);
}
