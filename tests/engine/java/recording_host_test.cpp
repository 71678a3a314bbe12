// The recording host: calls reach the journal, video outcomes come back on the next frame.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/java/recording_host.h"

using namespace eng;
using namespace eng::java;

TEST(RecordingHost, RecordsCallsAndWhatThePlayerWouldNotice) {
    Engine engine;
    JournalCapture seen(engine.journal());
    bridge().callStatic("Talking.TalkingHandle", "OnEvent", {std::string("挤压球-进入游戏")});
    bridge().callStatic("Vibrate.Vibrate", "Play", {int64_t{10}});
    bridge().callStatic("AD.AdHandle", "ShowBannerAd", {});
    ASSERT_EQ(seen.ofKind("java").size(), 3u);
    EXPECT_EQ(seen.ofKind("java")[1].fields["args"], nlohmann::ordered_json::array({10}));
    EXPECT_EQ(seen.ofKind("analytics")[0].fields["event"], "挤压球-进入游戏");
    EXPECT_EQ(seen.ofKind("vibrate")[0].fields["ms"], 10);
}

TEST(RecordingHost, EachWaitingVideoGetsItsOwnOutcomeAtTheNextFrame) {
    Engine engine;
    auto* host = new RecordingHost(engine);
    installBridge(engine, std::unique_ptr<Bridge>(host));
    std::vector<std::string> outcomes;
    auto listener = [&](const char* who) {
        return bridge().createProxy("ICallBackListener", std::make_shared<FunctionHandler>([&, who](const std::string& m, const Args& a) {
            std::string code = a.empty() ? "" : std::to_string(std::get<int32_t>(a[0]));
            outcomes.push_back(std::string(who) + ":" + m + code);
        }));
    };
    bridge().callStatic("AD.AdHandle", "ShowVideoAD", {listener("first")});
    bridge().callStatic("AD.AdHandle", "ShowVideoAD", {listener("second")});
    EXPECT_EQ(host->pendingVideos(), 2u);
    EXPECT_TRUE(host->answerVideo(false, 3));
    EXPECT_TRUE(host->answerVideo(true));
    EXPECT_FALSE(host->answerVideo(true));
    EXPECT_TRUE(outcomes.empty());  // not before the next frame
    engine.step();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"first:FailCb3", "second:SucceedCb"}));

    host->setVideoAnswer(VideoAnswer::Succeed);
    bridge().callStatic("AD.AdHandle", "ShowVideoAD", {listener("auto")});
    engine.step();
    EXPECT_EQ(outcomes.back(), "auto:SucceedCb");
}

TEST(RecordingHost, AThrowingCallbackIsCaught) {
    Engine engine;
    auto* host = new RecordingHost(engine);
    installBridge(engine, std::unique_ptr<Bridge>(host));
    LogCapture log;
    int calls = 0;
    auto proxy = bridge().createProxy("ICallBackListener", std::make_shared<FunctionHandler>([&](const std::string&, const Args&) {
        ++calls;
        throw Error("bad callback");
    }));
    bridge().callStatic("AD.AdHandle", "ShowVideoAD", {proxy});
    host->answerVideo(true);
    EXPECT_NO_THROW(engine.step());
    // The callback ran, and its failure is an error line naming it, not a silent drop.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "bad callback"));
}
