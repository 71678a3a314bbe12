// Playing the chop sponge: one tap one chop, the timing of a chop, counting, the video gate and return.
#include <gtest/gtest.h>

#include <algorithm>

#include "chop_sponge_fixture.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"

TEST_F(ChopSpongeTest, StartReportsEnteringShowsTheFirstKnifeAndHidesTheVideoButton) {
    auto& c = control();
    auto ev = events();
    ASSERT_GE(ev.size(), 2u);
    EXPECT_EQ(ev[0], "切海绵-进入游戏");
    EXPECT_EQ(ev[1], "切海绵-切换皮肤-索引:0");
    EXPECT_TRUE(log().contains("init+++++++++++++"));
    EXPECT_FALSE(c.btnVideo->activeSelf());
    EXPECT_FALSE(c.isVideo());
    ASSERT_GE(c.knifeInfoList.size(), 2u);
    EXPECT_EQ(c.chosenKnife(), knife3D(0));
    for (size_t i = 0; i < c.knifeInfoList.size(); ++i) {
        EXPECT_EQ(knife3D(int(i))->activeSelf(), i == 0) << i;
        EXPECT_TRUE(knife3D(int(i))->getComponent<Knife>()) << i;
    }
    EXPECT_EQ(sponges().size(), 5u);
    // A finger on the front sponge reaches the pointer layer, not a button or the picker.
    auto target = engine().system<eng::UiSystem>()->raycast(engine(), frontSponge());
    ASSERT_TRUE(target);
    EXPECT_EQ(target->name(), "ClickLayer");
}

TEST_F(ChopSpongeTest, ATapSwingsTheKnifeAndCutsTheFrontSponge) {
    auto front = sponges().front();
    auto knife = animatorOf(control().chosenKnife());
    auto cut = animatorOf(front);
    queue(eng::PointerEvent::Type::Down, frontSponge());
    engine().step();
    // Both start in the frame of the tap.
    EXPECT_TRUE(chosenKnife()->isChop);
    EXPECT_TRUE(manager().isChop);
    EXPECT_EQ(knife->currentStateName(), "Swing");
    EXPECT_EQ(cut->currentStateName(), "Cut");
    EXPECT_EQ(vibrations(), std::vector<int>{100});
    EXPECT_TRUE(log().contains("震动"));
    EXPECT_EQ(sounds("chopSponge"), 1);
    queue(eng::PointerEvent::Type::Up, frontSponge());
    engine().step();

    // The count comes when the row moves, not at the tap.
    EXPECT_TRUE(eventsContaining("点击次数").empty());
    int frames = 0;
    while (!log().contains("ChopEndCB++++++++") && frames < 120) {
        engine().step();
        ++frames;
    }
    ASSERT_LT(frames, 120);
    EXPECT_TRUE(eventsContaining("点击次数").empty());
    EXPECT_EQ(sponges().front(), front);
    engine().runFrames(31);
    EXPECT_EQ(eventsContaining("点击次数"), std::vector<std::string>{"切海绵-点击次数:1"});
    EXPECT_EQ(sponges().back(), front);
    EXPECT_EQ(control().count(), 1);

    // The cut sponge stands up again at the end of the row and is not cut a second time.
    engine().runFrames(120);
    EXPECT_EQ(cut->currentStateName(), "Idle");
    EXPECT_FALSE(cut->getBool("isChop"));
    EXPECT_EQ(knife->currentStateName(), "Idle");
    EXPECT_FALSE(knife->getBool("isChop"));
    EXPECT_EQ(sounds("chopSponge"), 1);
    EXPECT_EQ(vibrations().size(), 1u);
    EXPECT_EQ(eventsContaining("点击次数").size(), 1u);
    EXPECT_FALSE(manager().isChop);
    EXPECT_FALSE(chosenKnife()->isChop);
}

TEST_F(ChopSpongeTest, TheBladeComesDownInFrontOfTheFrontSpongeWhereTheCameraSeesIt) {
    auto front = sponges().front();
    const auto sponge = front->transform().find("Pivot/Body")->getComponent<eng::MeshRenderer>()->worldBounds();
    auto blade = control().chosenKnife()->transform().find("Swing/Model/Blade")->getComponent<eng::MeshRenderer>();
    ASSERT_TRUE(blade);
    // Every knife waits at the same depth, in front of the row.
    for (auto& info : control().knifeInfoList)
        EXPECT_FLOAT_EQ(info.knife3D->transform().position().z, control().chosenKnife()->transform().position().z);

    tap(frontSponge());
    float lowest = blade->worldBounds().min().y;
    for (int i = 0; i < 40; ++i) {
        // Nearer the camera (smaller z) than the sponge's face all the way down and up again.
        EXPECT_LT(blade->worldBounds().max().z, sponge.min().z) << "frame " << i;
        lowest = std::min(lowest, blade->worldBounds().min().y);
        engine().step();
    }
    // The edge went down past the sponge's middle, to the board.
    EXPECT_LT(lowest, sponge.center.y);
    EXPECT_LT(lowest, 0.05f);
}

TEST_F(ChopSpongeTest, RapidTapsGiveOneChopAndNothingIsQueued) {
    for (int i = 0; i < 40; ++i) tap(frontSponge());
    EXPECT_EQ(sounds("chopSponge"), 1);
    EXPECT_EQ(vibrations().size(), 1u);
    engine().runFrames(kChopFrames);
    EXPECT_EQ(sounds("chopSponge"), 1);
    EXPECT_EQ(eventsContaining("点击次数").size(), 1u);
    chop();
    EXPECT_EQ(sounds("chopSponge"), 2);
}

// The knife is ready 0.5 s after its swing, the row 1 s after its cut: a tap needs both.
TEST_F(ChopSpongeTest, ATapIsTakenOnlyOnceTheKnifeAndTheRowAreBothReady) {
    tap(frontSponge());
    int knifeReady = -1, rowReady = -1;
    for (int f = 0; f < kChopFrames && rowReady < 0; ++f) {
        engine().step();
        if (knifeReady < 0 && !chosenKnife()->isChop) knifeReady = f;
        if (!manager().isChop) rowReady = f;
    }
    ASSERT_GE(knifeReady, 0);
    ASSERT_GE(rowReady, 0);
    EXPECT_LT(knifeReady, rowReady);
    EXPECT_EQ(sounds("chopSponge"), 1);

    // Knife ready, row not: dropped. Row ready, knife swinging: dropped too.
    tap(frontSponge());
    tap(frontSponge());
    EXPECT_EQ(sounds("chopSponge"), 2);
    EXPECT_TRUE(chosenKnife()->isChop);
    manager().isChop = false;
    tap(frontSponge());
    EXPECT_EQ(sounds("chopSponge"), 2);
    EXPECT_FALSE(manager().isChop);
}

// From the end of the cut: the chop is counted when the row moves 0.5 s later, and the row takes
// taps again 0.5 s after that. Frames are 1/60 s; one frame either side allows for rounding.
TEST_F(ChopSpongeTest, TheChopCountsHalfASecondAfterTheCutAndTheRowIsReadyHalfASecondLater) {
    tap(frontSponge());
    int frames = 0;
    while (!log().contains("ChopEndCB++++++++") && frames < 120) {
        engine().step();
        ++frames;
    }
    ASSERT_LT(frames, 120);
    int counted = -1, ready = -1;
    for (int f = 1; f <= 90 && ready < 0; ++f) {
        engine().step();
        if (counted < 0 && !eventsContaining("点击次数").empty()) counted = f;
        if (!manager().isChop) ready = f;
    }
    EXPECT_GE(counted, 29);
    EXPECT_LE(counted, 31);
    EXPECT_GE(ready - counted, 29);
    EXPECT_LE(ready - counted, 31);
}

TEST_F(ChopSpongeTest, NineCountedChopsBringTheVideoButtonAndOnlyAWatchedVideoTakesItDown) {
    auto& c = control();
    chops(8);
    EXPECT_FALSE(c.btnVideo->activeSelf());
    chop();
    EXPECT_TRUE(c.btnVideo->activeSelf());
    EXPECT_TRUE(c.isVideo());
    EXPECT_EQ(c.count(), 9);

    // The gate drops taps.
    chop();
    EXPECT_EQ(sounds("chopSponge"), 9);

    tapUi(c.btnVideo);
    EXPECT_EQ(videoRequests(), 1);
    EXPECT_EQ(eventsContaining("Continue"), std::vector<std::string>{"切海绵-Continue-观看视频"});
    ASSERT_TRUE(host().answerVideo(false));
    engine().runFrames(2);
    EXPECT_TRUE(c.btnVideo->activeSelf());
    EXPECT_TRUE(c.isVideo());
    chop();
    EXPECT_EQ(sounds("chopSponge"), 9);

    tapUi(c.btnVideo);
    ASSERT_TRUE(host().answerVideo(true));
    engine().step();
    EXPECT_FALSE(c.btnVideo->activeSelf());
    EXPECT_FALSE(c.isVideo());
    EXPECT_EQ(c.count(), 0);
    EXPECT_EQ(eventsContaining("Continue"),
              (std::vector<std::string>{"切海绵-Continue-观看视频", "切海绵-Continue-观看视频",
                                        "切海绵-Continue-观看视频完成"}));

    // The analytics count goes on; the gate needs another nine.
    chop();
    EXPECT_EQ(eventsContaining("点击次数").back(), "切海绵-点击次数:10");
    chops(7);
    EXPECT_FALSE(c.btnVideo->activeSelf());
    chop();
    EXPECT_TRUE(c.btnVideo->activeSelf());
    EXPECT_EQ(c.allCount(), 18);
    std::vector<std::string> expected;
    for (int i = 1; i <= 18; ++i) expected.push_back("切海绵-点击次数:" + std::to_string(i));
    EXPECT_EQ(eventsContaining("点击次数"), expected);
}

TEST_F(ChopSpongeTest, AnIdleSpellBringsTheButtonWithFewerChopsAndTheCountStartsAgain) {
    auto& c = control();
    chops(3);
    // Just short of the idle period, counted from the last touch.
    engine().runFrames(60 * 20 - kChopFrames - 10);
    EXPECT_FALSE(c.btnVideo->activeSelf());
    engine().runFrames(20);
    EXPECT_TRUE(c.btnVideo->activeSelf());
    EXPECT_TRUE(c.isVideo());
    EXPECT_EQ(c.count(), 3);
    chop();
    EXPECT_EQ(sounds("chopSponge"), 3);

    tapUi(c.btnVideo);
    ASSERT_TRUE(host().answerVideo(true));
    engine().step();
    EXPECT_FALSE(c.btnVideo->activeSelf());
    EXPECT_EQ(c.count(), 0);
    chops(8);
    EXPECT_FALSE(c.btnVideo->activeSelf());
    chop();
    EXPECT_TRUE(c.btnVideo->activeSelf());
    EXPECT_EQ(eventsContaining("点击次数").back(), "切海绵-点击次数:12");
}

TEST_F(ChopSpongeTest, AVideoOutcomeAfterLeavingTheSceneChangesNothing) {
    chops(9);
    tapUi(control().btnVideo);
    engine().loadSceneNow("MainScene");
    engine().step();
    EXPECT_TRUE(host().answerVideo(true));
    engine().runFrames(2);
    EXPECT_TRUE(eventsContaining("观看视频完成").empty());
}

TEST_F(ChopSpongeTest, ReturnPlaysBubbleOpensTheChooserInPlaceAndAsksForAnInterstitial) {
    expectReturnToChooserInPlace("ChopSponge");
}

TEST_F(ChopSpongeTest, AnyFingersTapChopsOnceTheKnifeAndTheRowAreReady) {
    using T = eng::PointerEvent::Type;
    auto secondFingerTap = [&] {
        queue(T::Down, frontSponge(), 1);
        engine().step();
        queue(T::Up, frontSponge(), 1);
        engine().step();
    };
    press(frontSponge());
    EXPECT_EQ(sounds("chopSponge"), 1);
    secondFingerTap();  // mid-chop: dropped like any tap
    EXPECT_EQ(sounds("chopSponge"), 1);
    engine().runFrames(kChopFrames);
    secondFingerTap();
    EXPECT_EQ(sounds("chopSponge"), 2);
    release(frontSponge());
}

TEST_F(ChopSpongeTest, TheKnifeHoversForAWhileThenHoldsStillUntilATouchStirsIt) {
    auto& c = control();
    auto knife = animatorOf(c.chosenKnife());
    auto swing = c.chosenKnife()->transform().find("Swing");
    ASSERT_TRUE(swing);
    const eng::Vec3 restPosition = swing->transform().localPosition();
    auto stopsHovering = [&] {
        int frames = 0;
        while (knife->isInState("Idle") && frames < 60 * 30) {
            engine().step();
            ++frames;
        }
        return frames;
    };

    // Some seconds of hovering, then still at the pose it hovers from.
    const int hovered = stopsHovering();
    EXPECT_GT(hovered, 60 * 5);
    EXPECT_LT(hovered, 60 * 15);
    EXPECT_TRUE(knife->isInState("Still"));
    const eng::Vec3 held = swing->transform().localPosition();
    EXPECT_NEAR(held.y, restPosition.y, 0.002f);
    engine().runFrames(60);
    EXPECT_EQ(swing->transform().localPosition(), held);

    // A chop from the still knife swings in the frame of the tap, and the knife hovers after it.
    press(frontSponge());
    EXPECT_EQ(knife->currentStateName(), "Swing");
    release(frontSponge());
    engine().runFrames(kChopFrames);
    EXPECT_TRUE(knife->isInState("Idle"));
    EXPECT_EQ(c.count(), 1);

    // Behind the video button a touch swings nothing but sets the knife hovering again.
    stopsHovering();
    engine().runFrames(60 * 20);
    ASSERT_TRUE(c.isVideo());
    ASSERT_TRUE(knife->isInState("Still"));
    tap(frontSponge());
    EXPECT_TRUE(knife->isInState("Idle"));
    EXPECT_FALSE(chosenKnife()->isChop);
    EXPECT_EQ(c.count(), 1);
    EXPECT_EQ(sounds("chopSponge"), 1);

    // A knife the picker shows hovers, also one that had come to rest before it was put away.
    stopsHovering();
    ASSERT_TRUE(knife->isInState("Still"));
    c.showKnife(1);
    engine().step();
    EXPECT_TRUE(animatorOf(c.chosenKnife())->isInState("Idle"));
    c.showKnife(0);
    engine().step();
    EXPECT_TRUE(knife->isInState("Idle"));
}
