// The desktop host: ad cards, the rewarded video's countdown and answers, toasts, the
// analytics file and the shake, driven by a fixed-step engine.
#include "engine/java/desktop/desktop_host.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "tests/support/test_host_protocol.h"

using namespace eng;
using namespace eng::java;
namespace fs = std::filesystem;

namespace {

// The rectangle is given by a corner and a size, so half the size is added to the corner.
Vec2 centre(const HostRect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

// Gives each test a fresh engine with a desktop host installed as its bridge. Tests call the
// host's methods by class and method name as the game does, step frames, then look at the cards,
// the toasts and the recorded outcomes.
class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests running in parallel out of each other's
        // folders. Whatever an earlier run left under the same name is removed before the engine
        // starts.
        dir = fs::temp_directory_path() / ("toyshelf-host-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        Log::setConsole(false);
        EngineConfig config;
        config.dataDir = dir;
        engine = std::make_unique<Engine>(config);  // 1/60 s frames, 720x1280: 2 pixels a unit
        auto h = std::make_unique<DesktopHost>(*engine, testHostProtocol());
        // Ownership moves into the bridge two lines down, so the plain pointer has to be taken
        // before that.
        host = h.get();
        installBridge(*engine, std::move(h));
    }
    void TearDown() override {
        // The engine goes before its data folder, so nothing of it is left to write there. From
        // here on the host pointer must not be used.
        engine.reset();
        Log::setConsole(true);
        fs::remove_all(dir);
    }

    // Requests a video; its outcome lands in `outcomes` as "Rewarded" or "Refused <code>".
    void requestVideo(const std::string& tag) {
        // The tag tells apart the answers to several requests. The handler holds a pointer to the
        // fixture and appends to its list, so the list shows both the order of answers and any
        // answer given twice.
        auto handler = std::make_shared<FunctionHandler>([this, tag](const std::string& m, const Args& a) {
            std::string s = tag + " " + m;
            if (!a.empty()) s += " " + toJson(a[0]).dump();
            outcomes.push_back(s);
        });
        bridge().callStatic("Ads.Ads", "ShowVideoAD", {bridge().createProxy("ICallBackListener", handler)});
    }
    void call(const std::string& cls, const std::string& method, Args args = {}) {
        bridge().callStatic(cls, method, args);
    }
    // The last card in the list is the topmost. The result is a copy of its state at this moment,
    // so ask again after running frames or pressing.
    std::optional<HostCard> top() const {
        auto c = host->cards();
        if (c.empty()) return std::nullopt;
        return c.back();
    }
    // The pointer returned points into the card passed in and is valid only as long as that card.
    // With a temporary such as *top(), use it within the same expression.
    const HostButton* button(const HostCard& c, const std::string& id) {
        for (auto& b : c.buttons)
            if (b.id == id) return &b;
        return nullptr;
    }
    // A press and release at a point through the window's pointer filter.
    bool press(Vec2 down, std::optional<Vec2> up = std::nullopt) {
        // The release is sent only if the host took the press. A press it leaves alone belongs to
        // the game, and so does its release.
        bool taken = host->handlePointer({PointerEvent::Type::Down, down});
        if (taken) host->handlePointer({PointerEvent::Type::Up, up.value_or(down)});
        return taken;
    }

    fs::path dir;
    std::unique_ptr<Engine> engine;
    // Not owned: the installed bridge holds the host.
    DesktopHost* host = nullptr;
    std::vector<std::string> outcomes;
};

}  // namespace

TEST_F(DesktopHostTest, VideoAnswersByItselfWhenTheCountdownEnds) {
    struct Case {
        VideoMode mode;
        const char* outcome;
    } cases[] = {{VideoMode::Succeed, "v Rewarded"}, {VideoMode::Fail, "v Refused -1"}};
    for (auto& c : cases) {
        SCOPED_TRACE(videoModeName(c.mode));
        outcomes.clear();
        // The mode is chosen before the request, so this video is already answered in that way.
        host->setVideoMode(c.mode);
        requestVideo("v");
        auto card = top();
        ASSERT_TRUE(card);
        EXPECT_EQ(card->kind, HostCard::Kind::Video);
        EXPECT_TRUE(card->modal);
        EXPECT_EQ(card->text, "Reward in 3");
        engine->runFrames(90);
        // After 90 frames 1.5 seconds are left, and the text rounds the rest up to whole seconds.
        EXPECT_EQ(top()->text, "Reward in 2");
        // Three seconds after the request, and the answer reaches the game the frame after.
        engine->runFrames(89);
        EXPECT_TRUE(host->videoShown());
        engine->runFrames(1);
        EXPECT_FALSE(host->videoShown());
        // The card closes on frame 180, but the listener is called on the next frame, not from
        // within the one that ends the countdown.
        EXPECT_TRUE(outcomes.empty());
        engine->runFrames(1);
        EXPECT_EQ(outcomes, std::vector<std::string>{c.outcome});
        // Five more seconds show that the listener is answered once and not again.
        engine->runFrames(300);
        EXPECT_EQ(outcomes.size(), 1u);
    }
}

TEST_F(DesktopHostTest, AskWaitsForTheCardsButtonsAndClosingFails) {
    requestVideo("first");
    // While counting down there is only the close button.
    ASSERT_EQ(top()->buttons.size(), 1u);
    // Ten seconds is well past the countdown of three. With no mode set, the card offers its two
    // answers and waits for as long as it takes.
    engine->runFrames(600);
    auto card = top();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->text, "Video finished");
    EXPECT_TRUE(outcomes.empty());
    ASSERT_TRUE(button(*card, "reward"));
    ASSERT_TRUE(button(*card, "fail"));
    // A press that slides off the button does nothing.
    EXPECT_TRUE(press(centre(button(*card, "reward")->rect), Vec2{5, 5}));
    // The card is modal, so it took both the press and the release at (5, 5), yet the video stays
    // up because the release missed the button.
    EXPECT_TRUE(host->videoShown());
    EXPECT_TRUE(press(centre(button(*card, "reward")->rect)));
    engine->runFrames(1);
    EXPECT_EQ(outcomes, std::vector<std::string>{"first Rewarded"});

    requestVideo("second");
    // Half a second in, the countdown is still running. Closing now counts as a refusal, with the
    // same code -1 as a failed video.
    engine->runFrames(30);
    EXPECT_TRUE(press(centre(button(*top(), "close")->rect)));
    engine->runFrames(1);
    EXPECT_EQ(outcomes.back(), "second Refused -1");

    requestVideo("third");
    // 200 frames are past the 180 of the countdown, so the fail button exists. click() presses it
    // in one call, without a separate down and up.
    engine->runFrames(200);
    EXPECT_TRUE(host->click(centre(button(*top(), "fail")->rect)));
    engine->runFrames(1);
    EXPECT_EQ(outcomes.back(), "third Refused -1");
    // With no video left to finish, the call reports false.
    EXPECT_FALSE(host->finishVideo(true));
}

TEST_F(DesktopHostTest, ASecondFingerOnACardIsTakenButNeverClicks) {
    using T = PointerEvent::Type;
    requestVideo("v");
    engine->runFrames(600);
    const Vec2 reward = centre(button(*top(), "reward")->rect);
    // The last value is the pointer's id. Finger 1 gets no click even when no other finger is
    // down, but its events are still taken, so they do not fall through to the game.
    EXPECT_TRUE(host->handlePointer({T::Down, reward, 1}));
    EXPECT_TRUE(host->handlePointer({T::Up, reward, 1}));
    EXPECT_TRUE(host->videoShown());
    // Nor does it end the first finger's press on the button.
    EXPECT_TRUE(host->handlePointer({T::Down, reward, 0}));
    EXPECT_TRUE(host->handlePointer({T::Down, reward, 1}));
    // Finger 1 lifts away from the button while finger 0 still holds it. Were the two mixed up,
    // this release would use up the press and the next line would not click.
    EXPECT_TRUE(host->handlePointer({T::Up, {5, 5}, 1}));
    EXPECT_TRUE(host->handlePointer({T::Up, reward, 0}));
    engine->runFrames(1);
    EXPECT_EQ(outcomes, std::vector<std::string>{"v Rewarded"});
}

TEST_F(DesktopHostTest, TwoRequestsAreShownOneAfterTheOtherEachToItsOwnListener) {
    host->setVideoMode(VideoMode::Succeed);
    requestVideo("a");
    engine->runFrames(60);
    requestVideo("b");
    EXPECT_EQ(host->cards().size(), 1u);  // the second waits behind the first
    // Ends the first video as failed and lets the waiting one up. Its answer too arrives only on
    // the next frame.
    EXPECT_TRUE(host->finishVideo(false));
    engine->runFrames(1);
    EXPECT_EQ(outcomes, std::vector<std::string>{"a Refused -1"});
    // The second's countdown starts only now.
    EXPECT_EQ(top()->text, "Reward in 3");
    // With the frame already run this makes 179, one short of the countdown's 180. Of the next two
    // frames, one ends the countdown and the other delivers the answer.
    engine->runFrames(178);
    EXPECT_EQ(outcomes.size(), 1u);
    engine->runFrames(2);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"a Refused -1", "b Rewarded"}));
}

TEST_F(DesktopHostTest, InterstitialsAreModalCardsThatCloseOnTheirButton) {
    for (const char* method : {"ShowInterstitialAd", "ShowFullInterstitialAd", "ShowSplashAd"}) {
        SCOPED_TRACE(method);
        call("Ads.Ads", method);
        auto card = top();
        ASSERT_TRUE(card);
        EXPECT_TRUE(card->modal);
        // Every press is the card's while it is up; only the close button closes it.
        EXPECT_TRUE(press({1, 1}));
        EXPECT_TRUE(press(centre(card->rect)));
        ASSERT_EQ(host->cards().size(), 1u);
        EXPECT_TRUE(press(centre(button(*card, "close")->rect)));
        EXPECT_TRUE(host->cards().empty());
        // With the card gone, the same point is no longer taken and the press is left to the game.
        EXPECT_FALSE(press({1, 1}));
    }
    call("Ads.Ads", "ShowFullInterstitialAd");
    // The full interstitial covers the whole 720x1280 window.
    EXPECT_EQ(top()->rect.w, 720);
    EXPECT_EQ(top()->rect.h, 1280);
}

TEST_F(DesktopHostTest, BannerAndMediumRectangleStayUntilHiddenAndTakeOnlyTheirPresses) {
    call("Ads.Ads", "ShowBannerAd");
    call("Ads.Ads", "ShowMrecAd");
    auto cards = host->cards();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].kind, HostCard::Kind::Banner);
    EXPECT_FALSE(cards[0].modal);
    EXPECT_EQ(cards[0].rect.y, 0);  // along the bottom
    EXPECT_EQ(cards[0].rect.w, 720);
    EXPECT_EQ(cards[1].kind, HostCard::Kind::Mrec);
    EXPECT_TRUE(press(centre(cards[0].rect)));
    EXPECT_TRUE(press(centre(cards[1].rect)));
    // y grows upwards from the bottom, so this point is near the top of the window, outside both
    // cards. As they are not modal, the press is left to the game.
    EXPECT_FALSE(press({360, 1200}));
    // Ten seconds pass to show that neither card closes by itself.
    engine->runFrames(600);
    EXPECT_EQ(host->cards().size(), 2u);
    call("Ads.Ads", "HideMrecAd");
    call("Ads.Ads", "HideBannerAd");
    EXPECT_TRUE(host->cards().empty());
}

TEST_F(DesktopHostTest, ToastsAndAppJumpsShowForTwoSeconds) {
    call("Ads.Ads", "ShowToast", {std::string("saved")});
    engine->runFrames(60);
    call("Apps.Apps", "Jump", {std::string("com.example.game")});
    auto toasts = host->toasts();
    ASSERT_EQ(toasts.size(), 2u);
    // The newest toast is first in the list and lowest on the screen. Older ones are stacked above
    // it.
    EXPECT_EQ(toasts[0].text, "Opening app com.example.game");
    EXPECT_EQ(toasts[1].text, "saved");
    EXPECT_GT(toasts[1].rect.y, toasts[0].rect.y);
    EXPECT_FLOAT_EQ(toasts[0].alpha, 1);
    // The first toast is now 121 frames old, just over its two seconds, while the second is only
    // 61. Another 60 frames bring the second to 121 as well.
    engine->runFrames(61);
    ASSERT_EQ(host->toasts().size(), 1u);
    engine->runFrames(60);
    EXPECT_TRUE(host->toasts().empty());
}

TEST_F(DesktopHostTest, AnalyticsEventsAreAppendedToTheFileAndLogged) {
    LogCapture log;
    call("Stats.Stats", "OnEvent", {std::string("三消-进入游戏")});
    engine->runFrames(3);
    call("Stats.Stats", "OnEvent", {std::string("三消-点击次数:2")});
    EXPECT_TRUE(log.contains(LogLevel::Info, "analytics: 三消-进入游戏"));

    ASSERT_EQ(host->analyticsFile(), dir / "analytics.jsonl");
    // The file is read while the host is still running, so each event must have reached the disk
    // by the time its call returns.
    std::ifstream in(host->analyticsFile());
    std::vector<nlohmann::json> lines;
    // Each line is a JSON object of its own and is parsed alone, which fails if two events ever
    // share a line.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "三消-进入游戏");
    EXPECT_EQ(lines[1]["event"], "三消-点击次数:2");
    // The second event came after three frames, and its time is engine time: 3/60 = 0.05 seconds.
    EXPECT_EQ(lines[1]["frame"], 3);
    EXPECT_NEAR(lines[1]["time"].get<double>(), 3.0 / 60, 1e-6);
}

TEST_F(DesktopHostTest, VibrationShakesTheScreenBriefly) {
    LogCapture log;
    EXPECT_EQ(host->shakeOffset(), Vec2(0, 0));
    call("Buzz.Buzz", "Play", {int64_t{50}});
    EXPECT_TRUE(log.contains(LogLevel::Info, "vibrate: 50 ms"));
    bool moved = false;
    // One frame's offset may happen to be zero, so it is enough that some frame moved, while each
    // must stay within 10 on both axes.
    for (int i = 0; i < 8; ++i) {
        engine->runFrames(1);
        Vec2 o = host->shakeOffset();
        moved = moved || o != Vec2(0, 0);
        EXPECT_LE(std::abs(o.x), 10.0f);
        EXPECT_LE(std::abs(o.y), 10.0f);
    }
    EXPECT_TRUE(moved);
    // 18 frames in all, 0.3 seconds, by which time the offset must be exactly zero again.
    engine->runFrames(10);
    EXPECT_EQ(host->shakeOffset(), Vec2(0, 0));
}

TEST(DesktopHost, JournalsEveryCallExactlyAsTheRecordingHost) {
    Log::setConsole(false);
    // Makes the same calls on either host, each time in a new engine so that both journals start
    // from the same state. No frames are run, so the desktop's video countdown never gets to
    // answer and add to the journal.
    auto run = [](bool desktop) {
        Engine engine;
        std::unique_ptr<RecordingHost> host = desktop ? std::make_unique<DesktopHost>(engine, testHostProtocol(), VideoMode::Succeed)
                                                      : std::make_unique<RecordingHost>(engine, testHostProtocol());
        RecordingHost* h = host.get();
        installBridge(engine, std::move(host));
        JournalCapture journal(engine.journal());
        auto proxy = bridge().createProxy("ICallBackListener", std::make_shared<FunctionHandler>([](auto&, auto&) {}));
        h->callStatic("Ads.Ads", "ShowBannerAd", {});
        h->callStatic("Ads.Ads", "ShowVideoAD", {proxy});
        h->callStatic("Ads.Ads", "ShowToast", {std::string("hi")});
        h->callStatic("Apps.Apps", "Jump", {std::string("com.x")});
        h->callStatic("Stats.Stats", "OnEvent", {std::string("e")});
        h->callStatic("Buzz.Buzz", "Play", {int64_t{10}});
        std::vector<std::string> out;
        // Kind and fields are joined into one string, so any difference in order, name or argument
        // shows up when the two lists are compared.
        for (auto& n : journal.notices()) out.push_back(n.kind + " " + n.fields.dump());
        EXPECT_EQ(h->calls().size(), 6u);
        return out;
    };
    auto expected = run(false);
    EXPECT_EQ(run(true), expected);
    // Eight notices for six calls. The fixed count also keeps two empty journals from passing as
    // equal.
    EXPECT_EQ(expected.size(), 8u);
    Log::setConsole(true);
}

TEST(DesktopHost, WithoutADataFolderEventsAreOnlyLogged) {
    Log::setConsole(false);
    LogCapture log;
    Engine engine;
    auto h = std::make_unique<DesktopHost>(engine, testHostProtocol());
    DesktopHost* host = h.get();
    installBridge(engine, std::move(h));
    // The default configuration sets no data folder, so the file's path is empty. The event still
    // goes to the log, and no failed write is reported.
    EXPECT_TRUE(host->analyticsFile().empty());
    bridge().callStatic("Stats.Stats", "OnEvent", {std::string("x")});
    EXPECT_TRUE(log.contains("analytics: x"));
    EXPECT_EQ(log.count("cannot write"), 0);
    Log::setConsole(true);
}
