// The system back in the real scenes: the return convention in every toy, the player kept on the
// chooser, and leaving the app only where the platform's back may.
#include "shell/system_back.h"

#include "engine/java/bridge.h"
#include "engine/ui/rect_transform.h"
#include "services/android_handle.h"
#include "shell/panel_manager.h"
#include "shell/res.h"
#include "shell/roll_main_panel.h"
#include "tests/support/toy_scene_fixture.h"

namespace {

class SystemBackTest : public testsupport::ToySceneFixture {
protected:
    SystemBackTest() : ToySceneFixture("system_back", "", {{"Bubble"}, {"tap-all"}}) {}

    void back(bool mayLeave = false) {
        engine().input().queueBack(mayLeave);
        engine().runFrames(3);
    }
    bool chooserShowing() { return PanelManager::current && PanelManager::current->showing(PanelsRes::MainPanel); }
    int interstitials() { return static_cast<int>(host().callsTo("AD.AdHandle", "ShowFullInterstitialAd").size()); }
    // The modal cards the window's host shows now.
    int modalCards() {
        int n = 0;
        for (const auto& c : desktop_->cards()) n += c.modal;
        return n;
    }
    // A tap on the chooser's first card: its toy loads and the host shows the interstitial over it.
    void pickFirstToy() {
        auto panel = PanelManager::getPanel<RollMainPanel>(PanelsRes::MainPanel);
        auto row = panel->content->transform().children().at(0)->getComponent<RollItem>();
        tap(eng::RectTransform::of(*row->infoItems.at(0))->worldRect().center());
        engine().runFrames(2);
    }
};

// With the window's host, whose ads and videos are cards over the game.
class SystemBackOverCardsTest : public SystemBackTest {
protected:
    SystemBackOverCardsTest() { desktopHost_ = true; }
};

struct ToyWay {
    const char* scene;
    const char* sound;
    // Back to the launcher scene, or the chooser opened in the toy's own scene.
    bool toLauncher;
};

TEST_F(SystemBackTest, InEveryToyBackDoesWhatTheReturnButtonDoes) {
    const ToyWay ways[] = {
        {"SqueezeBall", "Bubble", false}, {"ChopSponge", "Bubble", false}, {"KnockNails", "Bubble", false},
        {"ChristmasTree", "Bubble", true}, {"SmashGlass", "Bubble", true},  {"MatchThree", "tap-all", true},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.scene);
        stopApp();
        startApp(way.scene);
        back();
        EXPECT_EQ(sounds(way.sound), 1);
        EXPECT_EQ(interstitials(), 1);
        EXPECT_FALSE(engine().quitRequested());
        if (way.toLauncher) {
            EXPECT_EQ(engine().scene().name(), "MainScene");
        } else {
            EXPECT_EQ(engine().scene().name(), way.scene);
            EXPECT_TRUE(chooserShowing());
        }

        // Now on the chooser, wherever it is: a second back keeps the player there, quietly.
        back();
        EXPECT_EQ(sounds(way.sound), 1);
        EXPECT_EQ(interstitials(), 1);
        EXPECT_TRUE(chooserShowing());
        EXPECT_FALSE(engine().quitRequested());
    }
}

TEST_F(SystemBackTest, OnTheLauncherOnlyABackThatMayLeaveQuits) {
    stopApp();
    startApp("MainScene");
    back();
    EXPECT_EQ(engine().scene().name(), "MainScene");
    EXPECT_FALSE(engine().quitRequested());
    EXPECT_EQ(interstitials(), 0);

    back(true);
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(SystemBackTest, SeveralBacksInOneFrameAreOne) {
    stopApp();
    startApp("SmashGlass");
    engine().input().queueBack();
    engine().input().queueBack();
    engine().runFrames(3);
    EXPECT_EQ(sounds("Bubble"), 1);
    EXPECT_EQ(interstitials(), 1);
    EXPECT_EQ(engine().scene().name(), "MainScene");
}

TEST_F(SystemBackOverCardsTest, BackClosesTheInterstitialOverAJustPickedToyAndNothingElse) {
    stopApp();
    startApp("MainScene");
    pickFirstToy();
    const std::string toy = engine().scene().name();
    ASSERT_NE(toy, "MainScene");
    ASSERT_EQ(host().callsTo("AD.AdHandle", "ShowInterstitialAd").size(), 1u);
    ASSERT_EQ(modalCards(), 1);

    back();
    EXPECT_EQ(modalCards(), 0);
    EXPECT_EQ(engine().scene().name(), toy);
    EXPECT_FALSE(chooserShowing());
    EXPECT_EQ(sounds("Bubble"), 0);
    EXPECT_EQ(interstitials(), 0);

    // With the card gone the next back is the toy's return again.
    back();
    EXPECT_EQ(sounds("Bubble"), 1);
    EXPECT_EQ(interstitials(), 1);
    EXPECT_EQ(modalCards(), 1);
}

TEST_F(SystemBackOverCardsTest, BackOverTheVideoCardRefusesTheRewardAsItsCloseButtonDoes) {
    stopApp();
    startApp("SqueezeBall");
    std::vector<std::string> answers;
    auto listener = std::make_shared<eng::java::FunctionHandler>(
        [&](const std::string& method, const eng::java::Args&) { answers.push_back(method); });
    eng::java::bridge(engine()).callStatic("AD.AdHandle", "ShowVideoAD",
                                           {eng::java::bridge(engine()).createProxy("ICallBackListener", listener)});
    engine().runFrames(2);
    ASSERT_TRUE(desktop_->videoShown());

    back();
    EXPECT_FALSE(desktop_->videoShown());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], ListenerAdapter::kFailMethod);
    // The toy never saw that back.
    EXPECT_EQ(engine().scene().name(), "SqueezeBall");
    EXPECT_FALSE(chooserShowing());
    EXPECT_EQ(sounds("Bubble"), 0);
    EXPECT_EQ(interstitials(), 0);
}

}  // namespace
