// The recording host: calls reach the journal, video outcomes come back on the next frame.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/safe_area.h"
#include "engine/java/recording_host.h"
#include "tests/support/test_host_protocol.h"

using namespace eng;
using namespace eng::java;

TEST(RecordingHost, RecordsCallsAndWhatThePlayerWouldNotice) {
    Engine engine;
    installBridge(engine, std::make_unique<RecordingHost>(engine, testHostProtocol()));
    JournalCapture seen(engine.journal());
    bridge().callStatic("Stats.Stats", "OnEvent", {std::string("挤压球-进入游戏")});
    bridge().callStatic("Buzz.Buzz", "Play", {int64_t{10}});
    bridge().callStatic("Ads.Ads", "ShowBannerAd", {});
    ASSERT_EQ(seen.ofKind("java").size(), 3u);
    EXPECT_EQ(seen.ofKind("java")[1].fields["args"], nlohmann::ordered_json::array({10}));
    EXPECT_EQ(seen.ofKind("analytics")[0].fields["event"], "挤压球-进入游戏");
    EXPECT_EQ(seen.ofKind("vibrate")[0].fields["ms"], 10);
}

// Headless runs lay the screen out as the window does: the banner keeps a strip of 50 units of a
// 360-unit-wide phone while it shows, so one script taps the same places in both.
TEST(RecordingHost, AShownBannerKeepsItsStripAtTheBottomUntilHidden) {
    EngineConfig config;
    config.screenSize = {720, 1560};
    Engine engine(config);
    installBridge(engine, std::make_unique<RecordingHost>(engine, testHostProtocol()));
    bridge().callStatic("Ads.Ads", "ShowBannerAd", {});
    EXPECT_EQ(safeArea(engine).origin.y, 100);
    EXPECT_EQ(safeArea(engine).size.y, 1460);
    bridge().callStatic("Ads.Ads", "HideBannerAd", {});
    EXPECT_EQ(safeArea(engine).origin.y, 0);
    EXPECT_EQ(safeArea(engine).size.y, 1560);
}

// The engine's default bridge knows no host classes: calls are recorded, nothing more, and a
// video request is never answered.
TEST(RecordingHost, WithoutAProtocolCallsAreOnlyRecorded) {
    Engine engine;
    JournalCapture seen(engine.journal());
    auto proxy = bridge().createProxy("ICallBackListener", std::make_shared<FunctionHandler>([](auto&, auto&) {}));
    bridge().callStatic("Stats.Stats", "OnEvent", {std::string("e")});
    bridge().callStatic("Ads.Ads", "ShowVideoAD", {proxy});
    EXPECT_EQ(seen.ofKind("java").size(), 2u);
    EXPECT_EQ(seen.notices().size(), 2u);
}

TEST(RecordingHost, EachWaitingVideoGetsItsOwnOutcomeAtTheNextFrame) {
    Engine engine;
    auto* host = new RecordingHost(engine, testHostProtocol());
    installBridge(engine, std::unique_ptr<Bridge>(host));
    std::vector<std::string> outcomes;
    auto listener = [&](const char* who) {
        return bridge().createProxy("ICallBackListener", std::make_shared<FunctionHandler>([&, who](const std::string& m, const Args& a) {
            std::string code = a.empty() ? "" : std::to_string(std::get<int32_t>(a[0]));
            outcomes.push_back(std::string(who) + ":" + m + code);
        }));
    };
    bridge().callStatic("Ads.Ads", "ShowVideoAD", {listener("first")});
    bridge().callStatic("Ads.Ads", "ShowVideoAD", {listener("second")});
    EXPECT_EQ(host->pendingVideos(), 2u);
    EXPECT_TRUE(host->answerVideo(false, 3));
    EXPECT_TRUE(host->answerVideo(true));
    EXPECT_FALSE(host->answerVideo(true));
    EXPECT_TRUE(outcomes.empty());  // not before the next frame
    engine.step();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"first:Refused3", "second:Rewarded"}));

    host->setVideoAnswer(VideoAnswer::Succeed);
    bridge().callStatic("Ads.Ads", "ShowVideoAD", {listener("auto")});
    engine.step();
    EXPECT_EQ(outcomes.back(), "auto:Rewarded");
}

TEST(RecordingHost, AThrowingCallbackIsCaught) {
    Engine engine;
    auto* host = new RecordingHost(engine, testHostProtocol());
    installBridge(engine, std::unique_ptr<Bridge>(host));
    LogCapture log;
    int calls = 0;
    auto proxy = bridge().createProxy("ICallBackListener", std::make_shared<FunctionHandler>([&](const std::string&, const Args&) {
        ++calls;
        throw Error("bad callback");
    }));
    bridge().callStatic("Ads.Ads", "ShowVideoAD", {proxy});
    host->answerVideo(true);
    EXPECT_NO_THROW(engine.step());
    // The callback ran, and its failure is an error line naming it, not a silent drop.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "bad callback"));
}
