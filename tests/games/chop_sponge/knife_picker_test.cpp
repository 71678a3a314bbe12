// The knife picker: free and video-locked knives, what a video unlocks, and what survives a restart.
#include <gtest/gtest.h>

#include "chop_sponge_fixture.h"
#include "engine/ui/graphic.h"

namespace {
// Linear search by sprite name: the first match wins, and -1 means no such picture. Most callers
// index knifeInfoList with the result unchecked, so the name they pass must be in the list.
int indexOfKnife(ChopSpongeControl& c, const std::string& picture) {
    for (size_t i = 0; i < c.knifeInfoList.size(); ++i)
        if (c.knifeInfoList[i].knife2D->name == picture) return static_cast<int>(i);
    return -1;
}
}  // namespace

TEST_F(ChopSpongeTest, ThePickerListsEveryKnifeWithItsPictureAndLock) {
    auto& c = control();
    // Entries and knives are paired by position, child i with knifeInfoList[i], so the counts must
    // agree before the loop fetches children by index.
    ASSERT_EQ(c.knife2DParent->transform().childCount(), static_cast<int>(c.knifeInfoList.size()));
    bool anyLocked = false;
    for (int i = 0; i < static_cast<int>(c.knifeInfoList.size()); ++i) {
        const auto& info = c.knifeInfoList[static_cast<size_t>(i)];
        EXPECT_EQ(pickerEntry(i)->getComponent<eng::Image>()->sprite(), info.knife2D) << i;
        EXPECT_EQ(lockIcon(i)->activeSelf(), info.isAdvert) << i;
        anyLocked |= info.isAdvert;
        // Every knife swings on "isChop".
        auto animator = animatorOf(info.knife3D);
        ASSERT_TRUE(animator) << i;
        EXPECT_TRUE(animator->hasParameter("isChop")) << i;
    }
    // With no locked knife in the list, the lock comparison above would pass without ever seeing a
    // visible icon.
    EXPECT_TRUE(anyLocked);
    // Knife 0 is the one shown when the scene starts, so it has to be usable without a video.
    EXPECT_FALSE(c.knifeInfoList[0].isAdvert);
    for (const char* name : {"knife_chef", "knife_cleaver", "knife_candy", "knife_gold"})
        EXPECT_GE(indexOfKnife(c, name), 0) << name;
}

TEST_F(ChopSpongeTest, AFreeKnifeIsShownAtOnceAndChoosingItAgainOnlyReportsAgain) {
    auto& c = control();
    int cleaver = indexOfKnife(c, "knife_cleaver");
    ASSERT_FALSE(c.knifeInfoList[size_t(cleaver)].isAdvert);
    tapUi(pickerEntry(cleaver));
    EXPECT_EQ(sounds("Bubble"), 1);
    EXPECT_EQ(c.chosenKnife(), knife3D(cleaver));
    for (int i = 0; i < int(c.knifeInfoList.size()); ++i) EXPECT_EQ(knife3D(i)->activeSelf(), i == cleaver) << i;
    tapUi(pickerEntry(cleaver));
    std::string shown = "切海绵-切换皮肤-索引:" + std::to_string(cleaver);
    // The first entry comes from the scene's start. Each tap then adds one, even the second, which
    // changes no knife.
    EXPECT_EQ(eventsContaining("切换皮肤"), (std::vector<std::string>{"切海绵-切换皮肤-索引:0", shown, shown}));
    EXPECT_EQ(videoRequests(), 0);

    // The new knife chops.
    chop();
    EXPECT_EQ(vibrations(), std::vector<int>{100});
    EXPECT_EQ(eventsContaining("点击次数").size(), 1u);
}

TEST_F(ChopSpongeTest, ALockedKnifeNeedsAVideoThenStaysUnlockedAfterARestart) {
    auto& c = control();
    int candy = indexOfKnife(c, "knife_candy");
    ASSERT_TRUE(c.knifeInfoList[size_t(candy)].isAdvert);
    EXPECT_TRUE(c.isKnifeLocked(candy));

    // A failed video: still locked, not shown, nothing reported.
    tapUi(pickerEntry(candy));
    EXPECT_EQ(videoRequests(), 1);
    // The request moves curIndex at the tap, before the video is answered, while chosenKnife stays
    // on the knife in view.
    EXPECT_EQ(c.curIndex(), candy);
    ASSERT_TRUE(host().answerVideo(false));
    // Twenty frames at 1/60 s is about 0.33 s, well past the 0.1 s delay, so a switch scheduled by
    // mistake would show up here.
    engine().runFrames(20);
    EXPECT_TRUE(lockIcon(candy)->activeSelf());
    EXPECT_EQ(c.chosenKnife(), knife3D(0));
    EXPECT_TRUE(c.isKnifeLocked(candy));
    EXPECT_EQ(eventsContaining("切换皮肤").size(), 1u);

    // Success: the lock goes at once, the knife follows 0.1 s later.
    tapUi(pickerEntry(candy));
    ASSERT_TRUE(host().answerVideo(true));
    engine().step();
    EXPECT_FALSE(lockIcon(candy)->activeSelf());
    EXPECT_FALSE(c.isKnifeLocked(candy));
    // The unlock is stored per knife, under "Knife" followed by the picture's name.
    EXPECT_EQ(engine().prefs().getInt("Knifeknife_candy"), 1);
    EXPECT_EQ(c.chosenKnife(), knife3D(0));
    // 0.1 s is 6 frames. The step above plus these 4 makes 5, still the old knife; 3 more makes 8,
    // which leaves room for rounding.
    engine().runFrames(4);
    EXPECT_EQ(c.chosenKnife(), knife3D(0));
    engine().runFrames(3);
    EXPECT_EQ(c.chosenKnife(), knife3D(candy));
    EXPECT_TRUE(knife3D(candy)->activeSelf());
    EXPECT_FALSE(knife3D(0)->activeSelf());

    // A new run of the app: no lock, no video.
    restartApp();
    // The restart brings a new control, so it is fetched again and c is not used from here on.
    auto& again = control();
    EXPECT_FALSE(lockIcon(candy)->activeSelf());
    int gold = indexOfKnife(again, "knife_gold");
    EXPECT_TRUE(lockIcon(gold)->activeSelf());
    tapUi(pickerEntry(candy));
    // The two requests made before the restart are not in this count.
    EXPECT_EQ(videoRequests(), 0);
    EXPECT_EQ(again.chosenKnife(), knife3D(candy));
}

// The delayed call reads the current index when it fires instead of remembering the knife it was
// started for, so an earlier call shows the later choice.
TEST_F(ChopSpongeTest, ASecondLockedKnifeChosenWithinTheDelayIsTheOneShown) {
    auto& c = control();
    int candy = indexOfKnife(c, "knife_candy"), gold = indexOfKnife(c, "knife_gold");
    tapUi(pickerEntry(candy));
    ASSERT_TRUE(host().answerVideo(true));
    engine().step();
    // Within the 0.1 s: the next request moves the knife to show.
    tapUi(pickerEntry(gold));
    EXPECT_EQ(c.curIndex(), gold);
    ASSERT_TRUE(host().answerVideo(true));
    engine().runFrames(10);
    EXPECT_EQ(c.chosenKnife(), knife3D(gold));
    EXPECT_FALSE(lockIcon(candy)->activeSelf());
    EXPECT_FALSE(lockIcon(gold)->activeSelf());
    // Both delayed calls showed the latest request.
    auto shown = eventsContaining("切换皮肤");
    // One report from the scene's start and one from each of the two delayed calls.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1], "切海绵-切换皮肤-索引:" + std::to_string(gold));
    EXPECT_EQ(shown[2], shown[1]);
}

TEST_F(ChopSpongeTest, KnivesCanBeChangedDuringAChopAndWhileTheButtonIsUp) {
    auto& c = control();
    int cleaver = indexOfKnife(c, "knife_cleaver");
    // This leaves both knife 0 and the row marked as chopping. The cleaver has not swung yet, so
    // only the row's flag can drop the next tap.
    tap(frontSponge());
    tapUi(pickerEntry(cleaver));
    EXPECT_EQ(c.chosenKnife(), knife3D(cleaver));
    // The row is still busy: the new knife waits too.
    tap(frontSponge());
    EXPECT_EQ(sounds("chopSponge"), 1);
    engine().runFrames(kChopFrames);
    tap(frontSponge());
    EXPECT_EQ(sounds("chopSponge"), 2);
    EXPECT_EQ(animatorOf(knife3D(cleaver))->currentStateName(), "Swing");
    engine().runFrames(kChopFrames);

    // The first knife, put away mid-swing, finishes its swing once it is shown again.
    tapUi(pickerEntry(0));
    // Knife 0 still carries isChop from the first tap, and a chop before it clears would be
    // dropped.
    engine().runFrames(kChopFrames);
    EXPECT_FALSE(chosenKnife()->isChop);
    chop();
    EXPECT_EQ(sounds("chopSponge"), 3);

    // Three chops have counted so far, the dropped tap not among them; six more make nine, the
    // count that brings up the video button.
    chops(6);
    ASSERT_TRUE(c.btnVideo->activeSelf());
    tapUi(pickerEntry(cleaver));
    EXPECT_EQ(c.chosenKnife(), knife3D(cleaver));
}
