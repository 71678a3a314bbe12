// The hammer: its strike, the skin picker with its video-locked skins, and leaving the toy.
#include <gtest/gtest.h>

#include "knock_nails_fixture.h"
#include "shell/panel_manager.h"

namespace {

// Finds a skin by the name of its picker sprite, so the tests do not depend on the order of the
// list. With no match the result is -1, which must be ruled out before it is used as an index.
int indexOfSkin(KnockNailControl& c, const std::string& sprite) {
    for (size_t i = 0; i < c.hammerInfoList.size(); ++i)
        if (c.hammerInfoList[i].hammer2D->name == sprite) return static_cast<int>(i);
    return -1;
}

}  // namespace

TEST_F(KnockNailsTest, AHammerStrikesOnceUntilItsAnimationReportsBack) {
    auto& h = *control().hammer;
    auto& animator = *h.object().getComponent<eng::Animator>();
    h.knock();
    EXPECT_TRUE(h.isKnock);
    EXPECT_TRUE(animator.getBool("isKnock"));
    engine().runFrames(6);
    ASSERT_EQ(animator.currentStateName(), "Down");
    // Sampled in the middle of the swing: a restart would drop the time back towards zero, so the
    // later reading has to be larger than this one.
    const float time = animator.currentStateInfo().normalizedTime;
    // A second Knock mid-strike does not restart the swing.
    h.knock();
    engine().step();
    EXPECT_GT(animator.currentStateInfo().normalizedTime, time);
    // The frame limit turns a strike that never ends into a failed expectation instead of an
    // endless loop.
    for (int i = 0; i < 60 && h.isKnock; ++i) engine().step();
    EXPECT_FALSE(h.isKnock);
    EXPECT_FALSE(animator.getBool("isKnock"));
    // A stray end of a strike changes nothing; the next Knock swings again.
    h.knockCB();
    EXPECT_FALSE(h.isKnock);
    engine().runFrames(5);
    h.knock();
    engine().step();
    EXPECT_EQ(animator.currentStateName(), "Down");
    // A small time shows that "Down" was entered afresh and is not the earlier swing still running
    // on.
    EXPECT_LT(animator.currentStateInfo().normalizedTime, 0.2f);
}

TEST_F(KnockNailsTest, ThePickerShowsEverySkinWithLocksOnTheVideoOnes) {
    auto& c = control();
    // Entry i of the picker stands for skin i of the list. hammerEntry() and lockOf() index by
    // child and rely on this order.
    ASSERT_EQ(c.hammer2DParent->transform().childCount(), static_cast<int>(c.hammerInfoList.size()));
    int locked = 0;
    for (int i = 0; i < static_cast<int>(c.hammerInfoList.size()); ++i) {
        const auto& info = c.hammerInfoList[i];
        EXPECT_EQ(hammerEntry(i)->getComponent<eng::Image>()->sprite(), info.hammer2D);
        EXPECT_EQ(lockOf(i)->activeSelf(), info.isAdvert) << i;
        locked += info.isAdvert;
    }
    // With no locked skin at all, the loop above would pass without ever having seen a lock
    // switched on.
    EXPECT_GE(locked, 1);
}

TEST_F(KnockNailsTest, AFreeSkinTakesTheOldOnesPlaceWhereTheLastBlowLanded) {
    auto& c = control();
    int wood = indexOfSkin(c, "hammer_wood");
    ASSERT_GE(wood, 0);
    ASSERT_FALSE(c.hammerInfoList[wood].isAdvert);
    // This blow moves hammerPos away from its starting place, so the position check below can tell
    // the last landing point from the start.
    strike(screenOfWorld(bareWood()));
    const eng::Vec3 landed = c.hammerPos;
    // Drops the entering event and the wooden knock, leaving only what the tap on the picker
    // causes.
    journal().clear();
    tapUi(hammerEntry(wood));
    EXPECT_EQ(sounds("Bubble"), 1);
    EXPECT_EQ(events(), std::vector<std::string>{"敲钉子-切换皮肤-索引:" + std::to_string(wood)});
    EXPECT_EQ(videoRequests(), 0);
    auto& skin = c.hammerInfoList[wood].hammer3D;
    EXPECT_TRUE(skin->activeSelf());
    EXPECT_FALSE(c.hammerInfoList[0].hammer3D->activeSelf());
    EXPECT_EQ(c.hammer.get(), skin->getComponent<Hammer>().get());
    EXPECT_EQ(skin->transform().position(), landed);
    // The new hammer strikes.
    strike(screenOf(nails()[0]));
    EXPECT_EQ(nail(nails()[0]).knockCount, 1);
    EXPECT_NE(c.hammerPos, landed);
}

// A skin changed while the hammer is still coming down: the new hammer takes presses at once, and
// the old one, switched off mid-strike, finishes that strike when it comes back instead of
// staying stuck and blocking every press.
TEST_F(KnockNailsTest, ChangingSkinsMidStrikeLeavesEveryHammerReady) {
    auto& c = control();
    int wood = indexOfSkin(c, "hammer_wood");
    ASSERT_GE(wood, 0);
    // Keeps hold of the first hammer, since c.hammer will point to another one after the change.
    auto first = c.hammer;
    auto firstAnimator = first->object().getComponent<eng::Animator>();
    tap(screenOf(nails()[0]));
    engine().runFrames(3);
    ASSERT_TRUE(first->isKnock);
    ASSERT_EQ(firstAnimator->currentStateName(), "Down");

    tapUi(hammerEntry(wood));
    ASSERT_EQ(c.hammer.get(), c.hammerInfoList[wood].hammer3D->getComponent<Hammer>().get());
    EXPECT_FALSE(c.hammer->isKnock);
    // The wait inside strike() watches the current hammer, here the wooden one. The first hammer's
    // unfinished strike does not hold it up.
    strike(screenOf(nails()[1]));
    EXPECT_EQ(nail(nails()[1]).knockCount, 1);

    tapUi(hammerEntry(0));
    ASSERT_EQ(c.hammer.get(), first.get());
    // The first hammer is current again, so this wait now runs the frames in which its interrupted
    // strike can end.
    settle();
    EXPECT_FALSE(first->isKnock);
    EXPECT_FALSE(firstAnimator->getBool("isKnock"));
    strike(screenOf(nails()[1]));
    // Two blows from two hammers: the wooden one gave the first, the returned one the second. The
    // count belongs to the nail and carries over the change of skin.
    EXPECT_EQ(nail(nails()[1]).knockCount, 2);
}

TEST_F(KnockNailsTest, ALockedSkinOpensForGoodAfterItsVideo) {
    auto& c = control();
    int gold = indexOfSkin(c, "hammer_gold");
    ASSERT_GE(gold, 0);
    ASSERT_TRUE(c.hammerInfoList[gold].isAdvert);
    tapUi(hammerEntry(gold));
    EXPECT_EQ(videoRequests(), 1);
    EXPECT_EQ(c.curIndex, gold);
    host().answerVideo(false);
    // Ten frames are longer than the 0.1 s delay of a skin change, so a change wrongly started by
    // the failed video would show by now.
    engine().runFrames(10);
    EXPECT_TRUE(lockOf(gold)->activeSelf());
    EXPECT_TRUE(c.hammerInfoList[0].hammer3D->activeSelf());
    // The key is "Hammer" followed by the sprite name, so renaming a sprite would lose the unlock
    // players have saved.
    EXPECT_FALSE(engine().prefs().hasKey("Hammerhammer_gold"));

    journal().clear();
    tapUi(hammerEntry(gold));
    host().answerVideo(true);
    engine().step();
    // The lock goes at once, the skin comes 0.1 s later.
    EXPECT_FALSE(lockOf(gold)->activeSelf());
    EXPECT_EQ(engine().prefs().getInt("Hammerhammer_gold"), 1);
    EXPECT_FALSE(c.hammerInfoList[gold].hammer3D->activeSelf());
    // At 60 frames a second, 0.1 s is 6 frames. With the step above, 5 frames have passed after
    // this run (about 0.083 s) and the skin is still off; after the next run it is 8 (about 0.133
    // s) and the skin is out.
    engine().runFrames(4);
    EXPECT_FALSE(c.hammerInfoList[gold].hammer3D->activeSelf());
    engine().runFrames(3);
    EXPECT_TRUE(c.hammerInfoList[gold].hammer3D->activeSelf());
    EXPECT_FALSE(c.hammerInfoList[0].hammer3D->activeSelf());
    EXPECT_EQ(events(), std::vector<std::string>{"敲钉子-切换皮肤-索引:" + std::to_string(gold)});

    restartApp();
    // The reference c was taken before the restart, so the control has to be looked up again.
    auto& again = control();
    EXPECT_FALSE(lockOf(gold)->activeSelf());
    tapUi(hammerEntry(gold));
    EXPECT_EQ(videoRequests(), 0);
    EXPECT_TRUE(again.hammerInfoList[gold].hammer3D->activeSelf());
    // The other locked skin is still locked.
    int mallet = indexOfSkin(again, "hammer_mallet");
    EXPECT_TRUE(lockOf(mallet)->activeSelf());
}

TEST_F(KnockNailsTest, ASecondLockedSkinWaitsUntilTheFirstVideoIsAnswered) {
    auto& c = control();
    int gold = indexOfSkin(c, "hammer_gold");
    int mallet = indexOfSkin(c, "hammer_mallet");
    tapUi(hammerEntry(gold));
    // This tap comes while the gold skin's answer is still open. It must neither ask for a video
    // nor move curIndex, or the reward could go to a skin that did not ask for it.
    tapUi(hammerEntry(mallet));
    EXPECT_EQ(videoRequests(), 1);
    EXPECT_EQ(c.curIndex, gold);
    journal().clear();
    host().answerVideo(true);
    engine().runFrames(10);
    EXPECT_FALSE(lockOf(gold)->activeSelf());
    EXPECT_TRUE(lockOf(mallet)->activeSelf());
    EXPECT_FALSE(engine().prefs().hasKey("Hammerhammer_mallet"));
    EXPECT_EQ(events(), std::vector<std::string>{"敲钉子-切换皮肤-索引:" + std::to_string(gold)});

    // Answered: the mallet can ask for its own video now.
    tapUi(hammerEntry(mallet));
    // The total includes the gold skin's request, because clearing the journal does not reset this
    // count.
    EXPECT_EQ(videoRequests(), 2);
    host().answerVideo(true);
    engine().runFrames(10);
    EXPECT_EQ(engine().prefs().getInt("Hammerhammer_mallet"), 1);
    EXPECT_TRUE(c.hammerInfoList[mallet].hammer3D->activeSelf());
    EXPECT_FALSE(c.hammerInfoList[gold].hammer3D->activeSelf());
}

TEST_F(KnockNailsTest, ReturnPlaysBubbleOpensTheChooserInPlaceAndAsksForAnInterstitial) {
    // The journal is not cleared beforehand, so the event from entering the toy is still in it.
    expectReturnToChooserInPlace("KnockNails");
    // Leaving sends no event of its own.
    EXPECT_EQ(events(), std::vector<std::string>{"敲钉子-进入游戏"});
}

TEST_F(KnockNailsTest, APressOnThePickersFrameOrBetweenItsEntriesKnocksNothing) {
    auto& c = control();
    const eng::Vec3 hammerAt = c.hammerPos;
    // The rectangles are used directly as finger positions, so this relies on the interface's
    // world coordinates being screen coordinates.
    auto frame = eng::RectTransform::require(*named("HammerViewBackdrop")).worldRect();
    auto first = eng::RectTransform::require(*hammerEntry(0)).worldRect();
    auto second = eng::RectTransform::require(*hammerEntry(1)).worldRect();
    // The last point is halfway between the right edge of one entry and the left edge of the next:
    // with edges at 100 and 120 it would be x = 110.
    const eng::Vec2 points[] = {
        {frame.x + 4, frame.center().y},                    // the left margin
        {frame.center().x, frame.y + 4},                    // the bottom margin
        {frame.center().x, frame.y + frame.height - 4},     // the top margin
        {(first.max().x + second.x) / 2, first.center().y}  // the gap between two entries
    };
    journal().clear();
    for (auto p : points) {
        // A full strike() and not just a tap: it runs at least 14 more frames, and a wooden knock
        // sounds 0.2 s (12 frames) after its press, so a late one would still be caught.
        strike(p);
        EXPECT_FALSE(c.hammer->isKnock) << p.x << "," << p.y;
        EXPECT_EQ(c.hammerPos, hammerAt) << p.x << "," << p.y;
    }
    // The journal was cleared once before the loop, so these counts cover all four presses.
    EXPECT_EQ(woodSounds(), 0);
    EXPECT_EQ(sounds("HammerNailHit"), 0);
    for (auto& n : nails()) EXPECT_EQ(nail(n).knockCount, 0);
    // Nothing was picked either: the skin stays.
    EXPECT_EQ(c.hammer, c.hammerInfoList[0].hammer3D->getComponent<Hammer>());
}
