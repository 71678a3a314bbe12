// The system back in the real scenes: the return convention in every toy, the player kept on the
// chooser, and leaving the app only where the platform's back may.
#include "shell/system_back.h"

#include "shell/panel_manager.h"
#include "shell/res.h"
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

}  // namespace
