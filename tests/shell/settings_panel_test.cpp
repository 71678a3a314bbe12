// The settings panel through the real chooser and toys: switches pressed, stored, honoured, kept.
#include "shell/settings_panel.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "games/squeeze_ball/point_sphere_control.h"
#include "tests/support/toy_scene_fixture.h"

namespace {

class SettingsTest : public testsupport::ToySceneFixture {
protected:
    SettingsTest()
        : ToySceneFixture("settings", "MainScene", {{"pop"}, {"Pop"}, {"Bubble"}, {"ChristmasPiano", 4.0f}}) {}

    eng::Ref<SettingsPanel> panel() { return PanelManager::getPanel<SettingsPanel>(PanelsRes::SettingsPanel); }
    bool panelShown() {
        return PanelManager::current && PanelManager::current->hasPanel(PanelsRes::SettingsPanel) &&
               panel()->object().activeInHierarchy();
    }
    void openSettings() {
        tapUi(named("btnSettings"));
        ASSERT_TRUE(panelShown());
    }
    std::vector<bool> switches() {
        return {panel()->musicToggle->isOn(), panel()->effectToggle->isOn(), panel()->vibrateToggle->isOn()};
    }
    // What the store on disk holds, where a switch must be the moment it changes: 2 on, 1 off,
    // -1 never written.
    std::vector<int> stored() {
        eng::PreferenceStore p(engine().prefs().file());
        return {p.getInt("bgmkey", -1), p.getInt("effectKey", -1), p.getInt("vibrateKey", -1)};
    }
    void tapSwitch(const eng::Ref<eng::Toggle>& t) { tapUi(t->objectRef()); }

    PointSphereControl& ball() { return sceneObject<PointSphereControl>("PointSphereControl"); }
    eng::Ref<eng::SceneObject> bubble(int i) { return ball().currTorusGo->transform().child(i); }
    eng::Vec2 screenOfBubble(int i) {
        auto c = bubble(i)->transform().find("Sphere01_01");
        return eng::Vec2(ball().mainCamera->worldToScreenPoint(c->transform().position()));
    }
    int pressed(int i) { return bubble(i)->getComponent<eng::Animator>()->getInteger("sphere_type"); }
};

TEST_F(SettingsTest, TheChoosersGearOpensSwitchesThatAreStoredHonouredByAToyAndKeptAfterARestart) {
    openSettings();
    EXPECT_EQ(switches(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(stored(), (std::vector<int>{-1, -1, -1}));

    tapSwitch(panel()->musicToggle);
    tapSwitch(panel()->effectToggle);
    tapSwitch(panel()->vibrateToggle);
    EXPECT_EQ(switches(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(stored(), (std::vector<int>{1, 1, 1}));
    // The gear and the music switch click; turning sound off is the last click heard, and
    // vibration off makes no buzz.
    EXPECT_EQ(sounds("pop"), 2);
    EXPECT_TRUE(vibrations().empty());

    tapUi(panel()->btnClose->objectRef());
    EXPECT_FALSE(panelShown());

    // Honoured by the toys: a pressed bubble pops silently and without a buzz, the tree's piano stays quiet.
    engine().loadSceneNow("SqueezeBall");
    engine().runFrames(2);
    tap(screenOfBubble(0));
    EXPECT_EQ(pressed(0), 1);
    EXPECT_EQ(sounds("Pop"), 0);
    EXPECT_TRUE(vibrations().empty());
    engine().loadSceneNow("ChristmasTree");
    engine().runFrames(2);
    EXPECT_TRUE(music("ChristmasPiano").empty());

    // Kept: a new run shows them off, and turning them on again stores that.
    restartApp();
    openSettings();
    EXPECT_EQ(switches(), (std::vector<bool>{false, false, false}));
    tapSwitch(panel()->musicToggle);
    tapSwitch(panel()->effectToggle);
    tapSwitch(panel()->vibrateToggle);
    EXPECT_EQ(stored(), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(vibrations(), std::vector<int>{30});
    restartApp();
    openSettings();
    EXPECT_EQ(switches(), (std::vector<bool>{true, true, true}));
}

TEST_F(SettingsTest, InAToyThePanelBlocksTheSceneClosesWithATapOutsideAndTakesEffectAtOnce) {
    engine().loadSceneNow("SqueezeBall");
    engine().runFrames(2);
    openSettings();
    // The card covers the middle of the ball; the top row is outside it, on the dimmed backdrop.
    auto card = eng::RectTransform::require(*panel()->object().transform().find("Card")).worldRect();
    int inside = -1, outside = -1;
    for (int i = 0; i < ball().maxSphereCount; ++i) {
        bool in = card.contains(screenOfBubble(i));
        if (in && inside < 0) inside = i;
        if (!in && outside < 0) outside = i;
    }
    ASSERT_GE(inside, 0);
    ASSERT_GE(outside, 0);

    // A press on the card reaches nothing under it, and the panel stays.
    tap(screenOfBubble(inside));
    EXPECT_EQ(pressed(inside), 0);
    EXPECT_TRUE(panelShown());
    tapSwitch(panel()->effectToggle);
    EXPECT_EQ(stored()[1], 1);

    // A tap outside the card closes the panel and presses nothing either.
    tap(screenOfBubble(outside));
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(pressed(outside), 0);
    EXPECT_EQ(ball().currSphereCount, 0);

    // At once: the next bubble is pressed without a sound, but with its buzz.
    tap(screenOfBubble(outside));
    EXPECT_EQ(pressed(outside), 1);
    EXPECT_EQ(sounds("Pop"), 0);
    EXPECT_EQ(vibrations(), std::vector<int>{10});

    // Opened again, it shows the switch as left.
    openSettings();
    EXPECT_EQ(switches(), (std::vector<bool>{true, false, true}));
}

TEST_F(SettingsTest, TheToysWithRoomOnTheirTopBarHaveTheGear) {
    for (const char* scene : {"SqueezeBall", "ChopSponge", "KnockNails", "MatchThree"}) {
        SCOPED_TRACE(scene);
        engine().loadSceneNow(scene);
        engine().runFrames(2);
        openSettings();
        tapUi(panel()->btnClose->objectRef());
        EXPECT_FALSE(panelShown());
    }
}

}  // namespace
