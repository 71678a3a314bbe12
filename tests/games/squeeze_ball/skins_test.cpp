// The squeeze ball's model and colour pickers: the pool, locks, tap counters and what survives a restart.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"
#include "squeeze_ball_fixture.h"
#include "storage/pul_center.h"

namespace {
// Linear search by exact name, where the first match wins. It returns -1 when the name is absent,
// so a caller must check the result before using it as an index into colorInfos.
int indexOfColor(PointSphereControl& c, const std::string& name) {
    for (size_t i = 0; i < c.colorInfos.size(); ++i)
        if (c.colorInfos[i].color2DGo->name == name) return static_cast<int>(i);
    return -1;
}
// The index found here also serves as the argument of torusEntry and as the value expected in
// currIndex, so list order and picker order have to agree.
int indexOfModel(PointSphereControl& c, const std::string& name) {
    for (size_t i = 0; i < c.torusInfoList.size(); ++i)
        if (c.torusInfoList[i].torus3DGo.name() == name) return static_cast<int>(i);
    return -1;
}
}  // namespace

// Each model is instantiated straight from the controller's list, without going through its pool,
// so data errors show up for models that no other test selects.
TEST_F(SqueezeBallTest, ModelsAreBuiltAsTheControllerExpects) {
    auto& c = control();
    ASSERT_GE(c.torusInfoList.size(), 4u);
    bool anyLocked = false;
    auto* ui = engine().system<eng::UiSystem>();
    for (size_t m = 0; m < c.torusInfoList.size(); ++m) {
        const auto& info = c.torusInfoList[m];
        anyLocked |= info.isAdvert;
        EXPECT_GE(indexOfColor(c, info.initColor2DGo->name), 0) << info.torus3DGo.name();
        auto model = engine().instantiate(info.torus3DGo, c.objectRef());
        // The same -90 degree tilt that a shown model has. Without it the front and back colliders
        // would not lie along z, and the depth comparison below would mean nothing.
        model->transform().setEulerAngles({-90, 0, 0});
        SCOPED_TRACE(model->name());
        auto body = model->getComponent<eng::MeshRenderer>();
        ASSERT_TRUE(body);
        EXPECT_TRUE(body->sharedMaterial()->isKeywordEnabled("_ISRAINBOW_OFF"));
        EXPECT_TRUE(body->sharedMaterial()->hasColor("_NoRainBowColor"));
        // The controller takes maxSphereCount from this child count, so every direct child must be
        // a pressable bubble. One extra child would keep the side from ever being finished.
        int n = model->transform().childCount();
        EXPECT_GE(n, 12);
        EXPECT_LE(n, 40);
        for (auto* bubble : model->transform().children()) {
            auto animator = bubble->getComponent<eng::Animator>();
            ASSERT_TRUE(animator && animator->hasParameter("sphere_type"));
            auto dome = bubble->transform().child(0)->getComponent<eng::MeshRenderer>();
            ASSERT_TRUE(dome);
            EXPECT_TRUE(dome->sharedMaterial()->isKeywordEnabled("_ISRAINBOW_OFF"));
            auto front = bubble->transform().find("Sphere01_01");
            auto back = bubble->transform().find("Sphere01_05");
            ASSERT_TRUE(front && back);
            EXPECT_TRUE(front->getComponent<eng::SphereCollider>());
            EXPECT_TRUE(back->getComponent<eng::SphereCollider>());
            EXPECT_LT(front->transform().position().z, back->transform().position().z);
            // A finger on the bubble reaches the pointer layer, not a button or a picker.
            eng::Vec2 p(c.mainCamera->worldToScreenPoint(front->transform().position()));
            auto target = ui->raycast(engine(), p);
            ASSERT_TRUE(target);
            EXPECT_EQ(target->name(), "ClickLayer") << p.x << "," << p.y;
        }
        // Destruction is deferred: a destroyed object can still be listed among its parent's
        // children. The step lets it finish before the next model is put in the same place.
        eng::destroy(model);
        engine().step();
    }
    EXPECT_TRUE(anyLocked);

    // Both kinds of lock are needed elsewhere: a count of 3 to watch the badge count down, and a
    // count of 1 that opens at the first tap.
    int three = 0, one = 0;
    for (const auto& info : c.colorInfos) {
        three += info.isAdvert && info.advertCount == 3;
        one += info.isAdvert && info.advertCount == 1;
    }
    EXPECT_GE(c.colorInfos.size(), 8u);
    EXPECT_GE(three, 1);
    EXPECT_GE(one, 1);
    // Two free turns at the start. Each one takes this down, and at 0 the next finished side asks
    // for a video.
    EXPECT_EQ(c.needTurnOutCount, 2);
}

TEST_F(SqueezeBallTest, SwitchingModelsReusesThePoolAndResetsTheBubbles) {
    auto& c = control();
    // Kept so that coming back to the first model can be checked by identity: an equal but newly
    // built model would fail.
    auto round = c.currTorusGo;
    tap(screenOf(bubbles()[0]));
    tap(screenOf(bubbles()[1]));
    ASSERT_EQ(c.currSphereCount, 2);

    // Drops the entries from start and from the two pops, so the exact event list below holds the
    // switch alone.
    journal().clear();
    tapUi(torusEntry(1));
    EXPECT_EQ(sounds("Bubble"), 1);
    EXPECT_EQ(c.currIndex, 1);
    EXPECT_FALSE(round->activeSelf());
    EXPECT_TRUE(c.currTorusGo->activeSelf());
    EXPECT_EQ(c.currTorusGo->name(), c.torusInfoList[1].torus3DGo.name());
    EXPECT_EQ(c.currSphereCount, 0);
    EXPECT_EQ(c.maxSphereCount, c.currTorusGo->transform().childCount());
    EXPECT_EQ(events(), std::vector<std::string>{"挤压球-切换皮肤-索引:1"});
    // The heart brings its own colour.
    EXPECT_EQ(c.colorInfos[c.currColorIndex].color2DGo->name, c.torusInfoList[1].initColor2DGo->name);

    // Choosing the shown model again does nothing.
    journal().clear();
    tapUi(torusEntry(1));
    EXPECT_TRUE(events().empty());

    // Back to the first model: the same object, every bubble out again, the front facing.
    tapUi(torusEntry(0));
    EXPECT_EQ(c.currTorusGo, round);
    // Three showings but two entries, since the return to the first model found its pooled object.
    EXPECT_EQ(c.torusPoolDic.size(), 2u);
    for (auto& b : bubbles()) EXPECT_EQ(sphereType(b), 0);
    // The -90 degree tilt reads back as 270, because angles are reported from 0 up to 360.
    EXPECT_NEAR(c.currTorusGo->transform().eulerAngles().x, 270.0f, 0.01f);
    // The sphere_type parameter is already 0 at this point, but the domes pressed earlier need
    // these frames to animate back to full height.
    engine().runFrames(30);
    EXPECT_NEAR(bubbles()[0]->transform().find("Dome")->transform().localScale().y, 1.0f, 0.01f);

    // While the side's button shows, no other model can be chosen.
    pressSide();
    ASSERT_TRUE(c.btnVideo->activeSelf());
    tapUi(torusEntry(1));
    EXPECT_EQ(c.currIndex, 0);
    EXPECT_EQ(c.currTorusGo, round);
}

// A half turn takes 20 frames, so 9 degrees a frame. Showing a model sets the angle back to 0
// without ending the turn, which then runs 40 frames, 360 degrees, and finishes on the front
// again.
TEST_F(SqueezeBallTest, ShowingAModelDuringATurnShowsItsFrontAndTheTurnGoesFullCircle) {
    auto& c = control();
    pressSide();
    tapUi(c.btnVideo);
    ASSERT_TRUE(c.isChangeRotate);
    // Called directly because a tap on the picker would spend frames of the turn before the angle
    // is read.
    c.onChangeTorus(2);
    EXPECT_FALSE(c.isReverseSide);
    EXPECT_TRUE(c.isCanClickSphere);
    EXPECT_NEAR(c.transform().eulerAngles().y, 0.0f, 0.01f);
    // Presses count at once, while the turn goes on.
    tap(screenOf(bubbles()[0]));
    EXPECT_EQ(c.currSphereCount, 1);
    // The tap above used two frames of the turn, its press and its release, so 38 are left to
    // count.
    EXPECT_EQ(framesOfTurn() + 2, 40);
    EXPECT_FALSE(c.isReverseSide);
}

TEST_F(SqueezeBallTest, AVideoLockedModelOpensForGoodAfterItsVideo) {
    auto& c = control();
    int star = indexOfModel(c, "PopitStar");
    ASSERT_GE(star, 0);
    ASSERT_TRUE(c.torusInfoList[star].isAdvert);
    EXPECT_EQ(PulCenter::getStringArray("POINT_SPHERE_OPIN_TORUS_LIST"), std::vector<std::string>{"PopitRound"});
    auto lock = torusEntry(star)->transform().child(0);
    EXPECT_TRUE(lock->activeSelf());
    EXPECT_FALSE(torusEntry(0)->transform().child(0)->activeSelf());

    tapUi(torusEntry(star));
    // Only the request has gone out. The model stays unchosen until the video is answered, and a
    // failed answer leaves the lock in place for another try.
    EXPECT_EQ(videoRequests(), 1);
    EXPECT_EQ(c.currIndex, 0);
    host().answerVideo(false);
    engine().runFrames(2);
    EXPECT_EQ(c.currIndex, 0);
    EXPECT_TRUE(lock->activeSelf());

    tapUi(torusEntry(star));
    host().answerVideo(true);
    engine().runFrames(2);
    EXPECT_EQ(c.currIndex, star);
    EXPECT_FALSE(lock->activeSelf());
    EXPECT_EQ(PulCenter::getStringArray("POINT_SPHERE_OPIN_TORUS_LIST"),
              (std::vector<std::string>{"PopitRound", "PopitStar"}));

    // An unlocked model without a video joins the list when first chosen.
    tapUi(torusEntry(1));
    // Opened models are appended in the order they were opened, not in the order of the picker.
    EXPECT_EQ(PulCenter::getStringArray("POINT_SPHERE_OPIN_TORUS_LIST").back(), "PopitHeart");

    restartApp();
    // The restart builds a new controller, so the reference taken before it must not be used from
    // here on.
    auto& again = control();
    EXPECT_FALSE(torusEntry(star)->transform().child(0)->activeSelf());
    tapUi(torusEntry(star));
    // Two videos were requested before the restart. The count starts over with the app, so 0 means
    // this tap needed none.
    EXPECT_EQ(videoRequests(), 0);
    EXPECT_EQ(again.currIndex, star);
}

TEST_F(SqueezeBallTest, LockedColoursCountTapsDownAndOpenAtTheLast) {
    auto& c = control();
    int lavender = indexOfColor(c, "color_lavender");
    int lemon = indexOfColor(c, "color_lemon");
    int mint = indexOfColor(c, "color_mint");
    ASSERT_GE(lavender, 0);
    ASSERT_EQ(c.colorInfos[lavender].advertCount, 3);
    ASSERT_EQ(c.colorInfos[lemon].advertCount, 1);
    // The badge is the entry's first child and its text the badge's first child. Both are looked
    // up on each call, so the lambdas read the current state.
    auto badgeOf = [&](int i) { return colorEntry(i)->transform().child(0); };
    auto badgeText = [&](int i) { return badgeOf(i)->transform().child(0)->getComponent<eng::Text>()->text(); };
    auto bodyColor = [&] {
        return c.currTorusGo->getComponent<eng::MeshRenderer>()->material().getColor("_NoRainBowColor");
    };
    auto domeColor = [&] {
        return bubbles()[0]->transform().child(0)->getComponent<eng::MeshRenderer>()->sharedMaterial()->getColor(
            "_NoRainBowColor");
    };
    EXPECT_FALSE(badgeOf(mint)->activeSelf());
    EXPECT_TRUE(badgeOf(lavender)->activeSelf());
    EXPECT_EQ(badgeText(lavender), "3/3");
    // The stored number is the taps still to go. It is written at start for a locked colour, while
    // a free colour gets no key at all.
    EXPECT_EQ(engine().prefs().getInt("color_lavender_COLOR_TIME"), 3);
    EXPECT_FALSE(engine().prefs().hasKey("color_mint_COLOR_TIME"));
    int start = c.currColorIndex;

    const std::vector<std::string> texts = {"2/3", "1/3"};
    // From 3, the first tap leaves 2 and the second leaves 1, both without changing the colour.
    // The third reaches 0, which hides the badge and applies the colour in the same tap.
    for (const auto& expected : texts) {
        tapUi(colorEntry(lavender));
        EXPECT_EQ(badgeText(lavender), expected);
        EXPECT_EQ(c.currColorIndex, start);
    }
    tapUi(colorEntry(lavender));
    EXPECT_EQ(c.currColorIndex, lavender);
    EXPECT_FALSE(badgeOf(lavender)->activeSelf());
    EXPECT_EQ(engine().prefs().getInt("color_lavender_COLOR_TIME"), 0);
    EXPECT_EQ(bodyColor(), c.colorInfos[lavender].color);
    EXPECT_EQ(domeColor(), c.colorInfos[lavender].color);
    // The prefab's shared material has this keyword on; it is off in the body's material once this
    // colour is applied.
    EXPECT_FALSE(c.currTorusGo->getComponent<eng::MeshRenderer>()->material().isKeywordEnabled("_ISRAINBOW_OFF"));

    // Tapping the applied colour only clicks.
    journal().clear();
    tapUi(colorEntry(lavender));
    EXPECT_EQ(sounds("Bubble"), 1);
    // A further tap on an open colour must not take the counter below 0.
    EXPECT_EQ(engine().prefs().getInt("color_lavender_COLOR_TIME"), 0);

    // A count of one opens at the first tap; free colours apply at once.
    tapUi(colorEntry(lemon));
    EXPECT_EQ(c.currColorIndex, lemon);
    EXPECT_FALSE(badgeOf(lemon)->activeSelf());
    tapUi(colorEntry(mint));
    EXPECT_EQ(c.currColorIndex, mint);
    EXPECT_EQ(bodyColor(), c.colorInfos[mint].color);
}

TEST_F(SqueezeBallTest, ColourCountersSurviveARestart) {
    int lavender = indexOfColor(control(), "color_lavender");
    tapUi(colorEntry(lavender));
    restartApp();
    // Only the taps left are stored under the key. The 3 after the slash is the colour's
    // advertCount.
    EXPECT_EQ(colorEntry(lavender)->transform().child(0)->transform().child(0)->getComponent<eng::Text>()->text(),
              "2/3");
    tapUi(colorEntry(lavender));
    tapUi(colorEntry(lavender));
    EXPECT_EQ(control().currColorIndex, lavender);
    restartApp();
    // The stored 0 is what keeps the colour open after a restart, so the key has to stay in the
    // store.
    EXPECT_FALSE(colorEntry(lavender)->transform().child(0)->activeSelf());
}

TEST_F(SqueezeBallTest, AModelShowsItsInitialColourEvenWhileThatColourIsLocked) {
    auto& c = control();
    int flower = indexOfModel(c, "PopitFlower");
    // Found through the model's own data, yet the last check names color_lemon, so giving the
    // flower another initial colour means changing that key too.
    int lemon = indexOfColor(c, c.torusInfoList[flower].initColor2DGo->name);
    ASSERT_TRUE(c.colorInfos[lemon].isAdvert);
    tapUi(torusEntry(flower));
    EXPECT_EQ(c.currColorIndex, lemon);
    EXPECT_EQ(c.currTorusGo->getComponent<eng::MeshRenderer>()->material().getColor("_NoRainBowColor"),
              c.colorInfos[lemon].color);
    // The badge is left as it was.
    EXPECT_TRUE(colorEntry(lemon)->transform().child(0)->activeSelf());
    // Showing the colour through its model does not use up a tap: choosing it from the picker
    // still takes one.
    EXPECT_EQ(engine().prefs().getInt("color_lemon_COLOR_TIME"), 1);
}

namespace {
// The store as it is on disk now: what a kill at this moment would leave.
nlohmann::json storeOnDisk(eng::Engine& e) {
    // Reads the file itself, since the engine's prefs could hold values not yet written. With no
    // file the result is an empty object, whose lookups give null and fail the comparison;
    // malformed text throws.
    std::ifstream in(e.prefs().file());
    return in ? nlohmann::json::parse(in) : nlohmann::json::object();
}
}  // namespace

TEST_F(SqueezeBallTest, AModelBoughtAndTapsCountedAreOnDiskWhileStillInTheScene) {
    auto& c = control();
    int star = indexOfModel(c, "PopitStar");
    int lavender = indexOfColor(c, "color_lavender");
    tapUi(torusEntry(star));
    host().answerVideo(true);
    engine().runFrames(2);
    tapUi(colorEntry(lavender));
    // No restart or scene change comes before this read, so both values must have been written
    // when the unlock and the tap happened.
    auto disk = storeOnDisk(engine());
    // The string array is stored as one string, its names joined by line breaks.
    EXPECT_EQ(disk["strings"]["POINT_SPHERE_OPIN_TORUS_LIST"], "PopitRound\nPopitStar");
    EXPECT_EQ(disk["ints"]["color_lavender_COLOR_TIME"], 2);
}

TEST_F(SqueezeBallTest, AVideoThatEndsAfterTheSceneWasLeftAndLoadedAgainStillUnlocksTheModel) {
    int star = indexOfModel(control(), "PopitStar");
    tapUi(torusEntry(star));
    // The video is still pending here. Its answer arrives after the controller that asked has
    // gone, so the unlock cannot depend on that object.
    engine().loadScene("MainScene");
    engine().runFrames(2);
    engine().loadScene("SqueezeBall");
    engine().runFrames(2);
    host().answerVideo(true);
    engine().runFrames(2);
    EXPECT_EQ(storeOnDisk(engine())["strings"]["POINT_SPHERE_OPIN_TORUS_LIST"], "PopitRound\nPopitStar");

    // The new scene read the list before the video ended; a later unlock keeps the bought model.
    tapUi(torusEntry(1));
    // Had the new scene written back its own older list, the result would be PopitRound and
    // PopitHeart, and the star would be lost.
    EXPECT_EQ(PulCenter::getStringArray("POINT_SPHERE_OPIN_TORUS_LIST"),
              (std::vector<std::string>{"PopitRound", "PopitStar", "PopitHeart"}));
    // Checks the lock after a fresh start, when the list is read from the store again.
    restartApp();
    EXPECT_FALSE(torusEntry(star)->transform().child(0)->activeSelf());
}
