// Playing the Christmas tree through its real scene: dragging ornaments, the trash, locked ornaments.
#include <gtest/gtest.h>

#include "christmas_tree_fixture.h"
#include "engine/ui/collider2d.h"
#include "engine/ui/ui_system.h"
#include "storage/simple_storage.h"

namespace {

TEST_F(ChristmasTreeTest, StartReportsEnteringPlaysThePianoAndFillsThePicker) {
    auto ev = events();
    ASSERT_FALSE(ev.empty());
    EXPECT_EQ(ev[0], "圣诞树-进入游戏");
    EXPECT_TRUE(log().contains("init+++++++++++++"));
    EXPECT_TRUE(log().contains("生成ui：8"));
    EXPECT_EQ(music("ChristmasPiano"), std::vector<std::string>{"play"});
    EXPECT_TRUE(music("Rain").empty());

    auto& c = control();
    ASSERT_EQ(c.decoration2DParent->transform().childCount(), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(item(i)->index, i);
        EXPECT_EQ(item(i)->icon->sprite(), c.decorationList[i].before2D);
        EXPECT_EQ(lockShown(i), c.decorationList[i].isAdvert);
        EXPECT_FLOAT_EQ(entryScale(i), 1.0f);
    }
    EXPECT_TRUE(c.decorationList[kStar].isAdvert);
    EXPECT_FALSE(c.btnVideo->activeSelf());
    EXPECT_TRUE(scrolls());
    for (const auto& o : c.snowEffect) EXPECT_FALSE(o->activeSelf());
    for (const auto& o : c.rainEffect) EXPECT_FALSE(o->activeSelf());
    for (const auto& b : {c.btnAudio, c.btnSnow, c.btnRain}) EXPECT_FALSE(gray(b));
    EXPECT_TRUE(ornaments().empty());
}

TEST_P(ChristmasTreeAtSize, ANewOrnamentDraggedOntoTheTreeStaysAndItsEntryGrowsBack) {
    const eng::Vec2 drop = onTree({-20, 60});
    press(entryPoint(kRedBauble));
    EXPECT_TRUE(sent("圣诞树-使用道具-索引:0"));
    EXPECT_FLOAT_EQ(entryScale(kRedBauble), 0.0f);
    EXPECT_FALSE(scrolls());
    ASSERT_EQ(ornaments().size(), 1u);
    auto ornament = ornaments()[0];
    EXPECT_EQ(ornament->getComponent<MoveItem>()->index, kRedBauble);
    EXPECT_EQ(ornament->getComponent<MoveItem>()->icon->sprite(), control().decorationList[kRedBauble].after2D);
    // In the frame of the press it still stands where the template put it, off screen.
    EXPECT_LT(at(ornament).y, 0.0f);

    moveTo(drop);
    EXPECT_LT(offBy(ornament, drop), 0.01f);
    release(drop);
    EXPECT_EQ(sounds("Tap"), 1);
    EXPECT_EQ(sounds("Trash"), 0);
    EXPECT_EQ(vibrations(), std::vector<int>{10});
    EXPECT_TRUE(scrolls());
    EXPECT_TRUE(log().contains("objname:tree"));
    engine().runFrames(15);
    ASSERT_EQ(ornaments().size(), 1u);
    EXPECT_LT(offBy(ornament, drop), 0.01f);
    EXPECT_TRUE(ornament->getComponent<MoveItem>()->hasRested());
    EXPECT_FLOAT_EQ(entryScale(kRedBauble), 1.0f);
}

TEST_F(ChristmasTreeTest, ASecondFingerDuringADragChangesNothing) {
    auto strip = control().scrollRect->content;
    const eng::Vec2 stripAt = strip->anchoredPosition();
    const eng::Vec2 drop = onTree({-20, 60});
    press(entryPoint(kRedBauble));
    // A second finger takes another entry, slides the strip and drops in the trash: nothing of it.
    queue(Type::Down, entryPoint(1), 1);
    moveTo((entryPoint(kRedBauble) + drop) * 0.5f);
    queue(Type::Move, entryPoint(1) + eng::Vec2(-200, 0), 1);
    queue(Type::Move, trashPoint(), 1);
    moveTo(drop);
    queue(Type::Up, trashPoint(), 1);
    engine().step();
    ASSERT_EQ(ornaments().size(), 1u);
    EXPECT_LT(offBy(ornaments()[0], drop), 0.01f);
    EXPECT_FLOAT_EQ(entryScale(1), 1.0f);
    EXPECT_EQ(sounds("Trash"), 0);
    release(drop);
    EXPECT_EQ(sounds("Tap"), 1);
    EXPECT_EQ(eventsContaining("使用道具"), std::vector<std::string>{"圣诞树-使用道具-索引:0"});
    EXPECT_EQ(strip->anchoredPosition(), stripAt);
    engine().runFrames(15);
    ASSERT_EQ(ornaments().size(), 1u);
    EXPECT_EQ(ornaments()[0]->getComponent<MoveItem>()->index, kRedBauble);
}

TEST_F(ChristmasTreeTest, ANewOrnamentDroppedBesideTheTreeVanishesWithTapAndVibration) {
    drag(entryPoint(1), besideTree());
    engine().step();
    EXPECT_TRUE(ornaments().empty());
    EXPECT_EQ(sounds("Tap"), 1);
    EXPECT_EQ(vibrations(), std::vector<int>{10});
    engine().runFrames(15);
    EXPECT_FLOAT_EQ(entryScale(1), 1.0f);
}

TEST_F(ChristmasTreeTest, ANewOrnamentThrownInTheTrashIsRemovedAndItsEntryComesBack) {
    drag(entryPoint(1), trashPoint());
    engine().step();
    EXPECT_TRUE(ornaments().empty());
    EXPECT_EQ(sounds("Trash"), 1);
    EXPECT_EQ(sounds("Tap"), 0);
    EXPECT_EQ(vibrations(), std::vector<int>{10});
    EXPECT_TRUE(log().contains("objname:remove"));
    // The entry is not lost: it grows back and can be dragged out again.
    engine().runFrames(15);
    EXPECT_FLOAT_EQ(entryScale(1), 1.0f);
    drag(entryPoint(1), onTree());
    EXPECT_EQ(ornaments().size(), 1u);
}

TEST_P(ChristmasTreeAtSize, AnOrnamentOnTheTreeMovesSpringsBackOrGoesToTheTrash) {
    const eng::Vec2 first = onTree({0, 100}), second = onTree({-60, -150});
    drag(entryPoint(kRedBauble), first);
    engine().runFrames(15);
    auto ornament = ornaments().at(0);

    // Picked up from the tree: no new ornament, no analytics, the entry stays as it is.
    const size_t eventsBefore = events().size();
    drag(first, second);
    EXPECT_LT(offBy(ornament, second), 0.01f);
    EXPECT_EQ(events().size(), eventsBefore);
    EXPECT_EQ(ornaments().size(), 1u);
    EXPECT_FLOAT_EQ(entryScale(kRedBauble), 1.0f);

    // Off the tree it pops back to its latest resting place from zero size (the pop has begun
    // in the frame of the release).
    drag(second, besideTree());
    EXPECT_LT(offBy(ornament, second), 0.01f);
    EXPECT_LT(ornament->transform().localScale().x, 0.2f);
    engine().runFrames(15);
    EXPECT_FLOAT_EQ(ornament->transform().localScale().x, control().decorationList[kRedBauble].afterScale);
    EXPECT_EQ(sounds("Tap"), 3);

    drag(second, trashPoint());
    engine().step();
    EXPECT_TRUE(ornaments().empty());
    EXPECT_EQ(sounds("Trash"), 1);
    EXPECT_EQ(vibrations().size(), 4u);
    EXPECT_FLOAT_EQ(entryScale(kRedBauble), 1.0f);
}

TEST_F(ChristmasTreeTest, TheOrnamentUnderTheFingerIsDrawnAboveTheOthersWhileDraggedAndAfterTheDrop) {
    const eng::Vec2 left = onTree({-25, 60}), right = onTree({25, 60});
    drag(entryPoint(kRedBauble), left);
    drag(entryPoint(1), right);
    engine().runFrames(15);
    auto red = ornaments().at(0), blue = ornaments().at(1);
    ASSERT_EQ(red->getComponent<MoveItem>()->index, kRedBauble);
    // Where each is drawn in the frame's UI list: later is on top.
    auto drawnAt = [&](const eng::Ref<eng::SceneObject>& o) {
        const auto& list = engine().system<eng::UiSystem>()->drawList();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].object == o) return static_cast<int>(i);
        return -1;
    };
    ASSERT_GE(drawnAt(red), 0);
    EXPECT_LT(drawnAt(red), drawnAt(blue));

    // Picked up by its free side, the older ornament comes up over the newer one at once.
    press(left - eng::Vec2(30, 0));
    EXPECT_GT(drawnAt(red), drawnAt(blue));
    moveTo(left + eng::Vec2(10, 0));
    EXPECT_GT(drawnAt(red), drawnAt(blue));
    release(left + eng::Vec2(10, 0));
    engine().runFrames(5);
    EXPECT_GT(drawnAt(red), drawnAt(blue));
    // Where the two overlap, a press takes the one seen on top.
    const eng::Vec2 overlap = (left + eng::Vec2(10, 0) + right) * 0.5f;
    drag(overlap, onTree({0, -120}));
    EXPECT_EQ(at(red), onTree({0, -120}));
    EXPECT_EQ(at(blue), right);
}

// Where ornaments overlap, the finger takes the one drawn on top: the one placed last.
// A player puts the star on top: released on the picture's tip, or with the pointer a little
// above it where a topper's middle sits, it stays where it was let go.
TEST_P(ChristmasTreeAtSize, AStarReleasedOnTheTipOrJustAboveItStays) {
    tap(entryPoint(kStar));
    ASSERT_TRUE(host().answerVideo(true));
    engine().step();
    ASSERT_FALSE(lockShown(kStar));
    // The drawn tip, 297 units above the picture's middle.
    size_t placed = 0;
    for (float above : {0.0f, 25.0f, 45.0f}) {
        SCOPED_TRACE(above);
        const eng::Vec2 drop = onTree({0, 297 + above});
        drag(entryPoint(kStar), drop);
        engine().runFrames(15);
        ASSERT_EQ(ornaments().size(), ++placed);
        EXPECT_LT(offBy(ornaments().back(), drop), 1.0f);
        EXPECT_TRUE(ornaments().back()->getComponent<MoveItem>()->hasRested());
    }
    // Well clear of the tip is not the tree.
    drag(entryPoint(kStar), onTree({0, 297 + 100}));
    engine().runFrames(15);
    EXPECT_EQ(ornaments().size(), placed);
}

TEST_P(ChristmasTreeAtSize, APressOnOverlappingOrnamentsTakesTheTopOne) {
    const eng::Vec2 spot = onTree({0, 80}), elsewhere = onTree({-60, -150});
    drag(entryPoint(kRedBauble), spot);
    engine().runFrames(15);
    drag(entryPoint(1), spot + eng::Vec2(6, 4));
    engine().runFrames(15);
    ASSERT_EQ(ornaments().size(), 2u);
    auto under = ornaments()[0], over = ornaments()[1];
    ASSERT_EQ(over->getComponent<MoveItem>()->index, 1);

    drag(spot, elsewhere);
    EXPECT_LT(offBy(over, elsewhere), 0.01f);
    EXPECT_LT(offBy(under, spot), 0.01f);
}

TEST_F(ChristmasTreeTest, AReleaseOverBothTreeAndTrashCountsAsTheTrash) {
    // Lay the trash over the middle of the tree.
    named("remove")->transform().setPosition(named("tree")->transform().position());
    drag(entryPoint(kRedBauble), onTree());
    engine().step();
    EXPECT_TRUE(ornaments().empty());
    EXPECT_EQ(sounds("Trash"), 1);
    EXPECT_EQ(sounds("Tap"), 0);
    EXPECT_TRUE(log().contains("objname:tree"));
    EXPECT_TRUE(log().contains("objname:remove"));
}

TEST_F(ChristmasTreeTest, TheReleaseFrameDoesNotMoveTheOrnament) {
    const eng::Vec2 last = onTree({0, 50});
    press(entryPoint(kRedBauble));
    moveTo(last);
    release(onTree({40, -40}));
    ASSERT_EQ(ornaments().size(), 1u);
    EXPECT_EQ(at(ornaments()[0]), last);
}

TEST_F(ChristmasTreeTest, PressesOnNothingOrOnTheBareTreeDoNothing) {
    tap(besideTree());
    tap(onTree());
    engine().step();
    EXPECT_TRUE(ornaments().empty());
    EXPECT_EQ(sounds("Tap") + sounds("Trash"), 0);
    EXPECT_TRUE(vibrations().empty());
    EXPECT_EQ(events().size(), 1u);
}

TEST_F(ChristmasTreeTest, ALockedOrnamentIsUnlockedByAVideoForGood) {
    const std::string key = "Decoration" + control().decorationList[kStar].before2D->name;
    EXPECT_EQ(key, "Decorationdeco_star_icon");

    // A failed video changes nothing; the press dragged nothing.
    tap(entryPoint(kStar));
    EXPECT_TRUE(sent("圣诞树-使用道具-索引:2"));
    EXPECT_EQ(videoRequests(), 1);
    EXPECT_TRUE(ornaments().empty());
    EXPECT_FLOAT_EQ(entryScale(kStar), 1.0f);
    EXPECT_TRUE(host().answerVideo(false));
    engine().step();
    EXPECT_TRUE(lockShown(kStar));
    EXPECT_TRUE(storage::SimpleStorage::loadBool(key));

    tap(entryPoint(kStar));
    EXPECT_EQ(videoRequests(), 2);
    EXPECT_TRUE(host().answerVideo(true));
    engine().step();
    EXPECT_FALSE(lockShown(kStar));
    EXPECT_EQ(engine().prefs().getInt(key), 1);
    EXPECT_TRUE(ornaments().empty());

    // Now it drags like any other, and no further video is asked for.
    drag(entryPoint(kStar), onTree());
    EXPECT_EQ(ornaments().size(), 1u);
    EXPECT_EQ(videoRequests(), 2);

    restartApp();
    EXPECT_FALSE(lockShown(kStar));
    EXPECT_TRUE(lockShown(5));
    drag(entryPoint(kStar), onTree());
    EXPECT_EQ(ornaments().size(), 1u);
    EXPECT_EQ(videoRequests(), 0);
}

TEST_F(ChristmasTreeTest, AnUnlockVideoThatEndsAfterLeavingStillKeepsTheUnlock) {
    const std::string key = "Decoration" + control().decorationList[kStar].before2D->name;
    tap(entryPoint(kStar));
    engine().loadScene("MainScene");
    engine().step();
    EXPECT_TRUE(host().answerVideo(true));
    engine().runFrames(2);
    EXPECT_FALSE(storage::SimpleStorage::loadBool(key));
}

TEST_F(ChristmasTreeTest, ReturnPlaysBubbleLoadsTheLauncherAndAsksForTheInterstitial) {
    tapButton(named("btnReturn"));
    engine().step();
    EXPECT_EQ(sounds("Bubble"), 1);
    EXPECT_EQ(engine().scene().name(), "MainScene");
    EXPECT_FALSE(engine().findObjectOfType<ChristmasControl>());
    EXPECT_EQ(host().callsTo("AD.AdHandle", "ShowFullInterstitialAd").size(), 1u);
}

}  // namespace

namespace {

TEST_F(ChristmasTreeTest, ThePickerScrollsFromItsGapsButNotWhileAnOrnamentIsDragged) {
    auto content = control().decoration2DParent;
    const float start = content->transform().position().x;
    const eng::Vec2 entry = entryPoint(kRedBauble);
    const eng::Vec2 gap = (entryPoint(0) + entryPoint(1)) * 0.5f;

    press(entry);
    for (int i = 1; i <= 6; ++i) moveTo(entry - eng::Vec2(40.0f * float(i), 0));
    release(entry - eng::Vec2(240, 0));
    EXPECT_FLOAT_EQ(content->transform().position().x, start);

    press(gap);
    for (int i = 1; i <= 6; ++i) moveTo(gap - eng::Vec2(40.0f * float(i), 0));
    release(gap - eng::Vec2(240, 0));
    EXPECT_LT(content->transform().position().x, start - 100);
    // The gap is no entry: one ornament was taken out in all, and it vanished off the tree.
    engine().step();
    EXPECT_TRUE(ornaments().empty());
    EXPECT_EQ(events().size(), 2u);
}

TEST_F(ChristmasTreeTest, APressThatStopsTheCoastingPickerTakesNoOrnament) {
    const eng::Vec2 gap = (entryPoint(0) + entryPoint(1)) * 0.5f;
    press(gap);
    for (int i = 1; i <= 4; ++i) moveTo(gap - eng::Vec2(40.0f * float(i), 0));
    release(gap - eng::Vec2(160, 0));
    ASSERT_GT(glm::length(control().scrollRect->velocity()), eng::ScrollRect::kRestingSpeed);

    // Caught on an entry while coasting: the strip stops, nothing is taken out. The first entry
    // has coasted off the screen's edge by now; the one caught is the first still on it.
    int caught = 0;
    while (entryPoint(caught).x < 0 || lockShown(caught)) ++caught;
    tap(entryPoint(caught));
    EXPECT_EQ(control().scrollRect->velocity(), eng::Vec2(0, 0));
    EXPECT_TRUE(ornaments().empty());
    EXPECT_FALSE(sent("圣诞树-使用道具-索引:" + std::to_string(caught)));

    // At rest the same entry gives its ornament.
    drag(entryPoint(caught), onTree());
    EXPECT_EQ(ornaments().size(), 1u);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Phones, ChristmasTreeAtSize,
                         ::testing::Values(eng::Vec2{720, 1280}, eng::Vec2{1080, 2340}, eng::Vec2{480, 800}),
                         [](const auto& info) {
                             return std::to_string(int(info.param.x)) + "x" + std::to_string(int(info.param.y));
                         });
