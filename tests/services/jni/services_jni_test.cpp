// AndroidHandle, its listener adapter, analytics and vibration through the JNI bridge into a real
// JVM holding test doubles of the host's classes, all on a native thread the test starts, as a
// game's own main loop would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/java/jni/jni_bridge.h"
#include "services/android_handle.h"
#include "services/talking_handle.h"
#include "services/vibrate.h"
#include "tests/support/jvm.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::callJava;
using testsupport::drainRecorder;

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new testsupport::JvmEnvironment);

// Runs `body` on a new native thread with an engine and the JNI bridge (its default, cached
// class loader), and the log captured there.
template <class Body>
void onGameThread(Body body) {
    testsupport::onNewNativeThread([&] {
        eng::Log::setConsole(false);
        eng::LogCapture log;
        {
            eng::Engine engine;
            eng::java::installBridge(engine, std::make_unique<eng::java::JniBridge>(engine, testsupport::g_vm));
            drainRecorder();
            callJava("AD/AdHandle", "reset", "()V");
            body(engine, log);
        }
        EXPECT_FALSE(log.contains(eng::LogLevel::Error, "Failed")) << (log.lines().empty() ? "" : log.lines()[0].text);
        eng::Log::setConsole(true);
    });
}

TEST(ServicesThroughJni, RewardedVideoOutcomesReachTheirOwnCallbacksOnTheGameThread) {
    onGameThread([](eng::Engine& engine, eng::LogCapture& log) {
        std::vector<std::string> outcomes;
        std::thread::id where;
        AndroidHandle::showVideoAD([&] { outcomes.push_back("first succeeded"), where = std::this_thread::get_id(); },
                                   [&](int code) { outcomes.push_back("first failed " + std::to_string(code)); });
        AndroidHandle::showVideoAD([&] { outcomes.push_back("second succeeded"); },
                                   [&](int code) { outcomes.push_back("second failed " + std::to_string(code)); });
        outcomes.push_back("after the requests");
        EXPECT_THAT(drainRecorder(), ElementsAre("AD.AdHandle.ShowVideoAD(ICallBackListener)",
                                                 "AD.AdHandle.ShowVideoAD(ICallBackListener)"));
        // The ad network answers on threads of its own, the second request first.
        callJava("AD/AdHandle", "fail", "(II)V", jint{1}, jint{-3});
        callJava("AD/AdHandle", "succeed", "(I)V", jint{0});
        EXPECT_THAT(outcomes, ElementsAre("after the requests"));
        engine.step();
        EXPECT_THAT(outcomes, ElementsAre("after the requests", "second failed -3", "first succeeded"));
        EXPECT_EQ(where, std::this_thread::get_id());
        EXPECT_EQ(log.count("视频播放完成，发放奖励"), 1);
        EXPECT_EQ(log.count("视频播放失败，不发放奖励"), 1);
        engine.runFrames(3);
        EXPECT_EQ(outcomes.size(), 3u);
    });
}

TEST(ServicesThroughJni, FireAndForgetCallsReachTheHostClassesWithTheirArguments) {
    onGameThread([](eng::Engine&, eng::LogCapture& log) {
        AndroidHandle::showBannerAd();
        AndroidHandle::showInterstitialAd();
        AndroidHandle::showFullInterstitialAd();
        AndroidHandle::showToast("已解锁");
        AndroidHandle::jumpApp("com.example.other");
        TalkingHandle::onEvent({"三消", "进入游戏"});
        Vibrate::play(int64_t{50});
        Vibrate::onVibrate(false);
        Vibrate::play(int64_t{100});
        EXPECT_THAT(drainRecorder(),
                    ElementsAre("AD.AdHandle.ShowBannerAd()", "AD.AdHandle.ShowInterstitialAd()",
                                "AD.AdHandle.ShowFullInterstitialAd()", "AD.AdHandle.ShowToast(已解锁)",
                                "Jump.JumpAppHandle.Jump(com.example.other)",
                                "Talking.TalkingHandle.OnEvent(三消-进入游戏)", "Vibrate.Vibrate.Play(50)"));
        EXPECT_TRUE(log.contains("ShowToast++++++已解锁"));
        EXPECT_TRUE(log.contains("JumpApp++++++com.example.other"));
    });
}

}  // namespace
