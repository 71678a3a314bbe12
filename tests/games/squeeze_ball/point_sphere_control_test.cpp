// Playing the squeeze ball: pressing bubbles, the side-done button, turning over and the video cycle.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/collider.h"
#include "squeeze_ball_fixture.h"

using Type = eng::PointerEvent::Type;

TEST_F(SqueezeBallTest, StartShowsTheFirstModelAndReportsEntering) {
    auto& c = control();
    auto ev = events();
    ASSERT_GE(ev.size(), 2u);
    EXPECT_EQ(ev[0], "挤压球-进入游戏");
    EXPECT_EQ(ev[1], "挤压球-切换皮肤-索引:0");
    EXPECT_TRUE(log().contains("init+++++++++++++"));
    ASSERT_TRUE(c.currTorusGo);
    EXPECT_EQ(c.currTorusGo->name(), "PopitRound");
    EXPECT_EQ(c.maxSphereCount, c.currTorusGo->transform().childCount());
    EXPECT_TRUE(c.isCanClickSphere);
    EXPECT_FALSE(c.btnVideo->activeSelf());
    EXPECT_EQ(c.isSphereClick, eng::Animator::parameterId("sphere_type"));
    // The model is the controller's child turned so that its front faces the camera.
    EXPECT_EQ(c.currTorusGo->transform().parent(), &c.object());
    auto b = bubbles().front();
    float front = b->transform().find("Sphere01_01")->transform().position().z;
    float back = b->transform().find("Sphere01_05")->transform().position().z;
    EXPECT_LT(front, back);
    EXPECT_EQ(c.torusPoolDic.count("PopitRound_0"), 1u);
}

TEST_F(SqueezeBallTest, ATapPressesOneBubbleOnceWithPopAndVibration) {
    auto list = bubbles();
    tap(screenOf(list[0]));
    EXPECT_EQ(sphereType(list[0]), 1);
    EXPECT_EQ(control().currSphereCount, 1);
    EXPECT_EQ(sounds("Pop"), 1);
    EXPECT_EQ(vibrations(), std::vector<int>{10});
    EXPECT_TRUE(log().contains("Sphere01_01"));
    // The pressed bubble animates in: its front dome flattens.
    engine().runFrames(30);
    EXPECT_LT(list[0]->transform().find("Dome")->transform().localScale().y, 0.5f);

    // Pressed already: no sound, no vibration, no count.
    tap(screenOf(list[0]));
    EXPECT_EQ(control().currSphereCount, 1);
    EXPECT_EQ(sounds("Pop"), 1);
    EXPECT_EQ(vibrations().size(), 1u);
}

TEST_F(SqueezeBallTest, ASlidePressesEveryBubbleItCrossesOnce) {
    auto list = bubbles();
    // The top row: bubbles with the same height on screen, left to right.
    std::vector<eng::Vec2> row;
    for (auto& b : list)
        if (std::abs(screenOf(b).y - screenOf(list[0]).y) < 1.0f) row.push_back(screenOf(b));
    ASSERT_GE(row.size(), 3u);
    // Back and forth over the row: each bubble still counts once.
    std::vector<eng::Vec2> path = row;
    path.insert(path.end(), row.rbegin(), row.rend());
    slide(path, 4);
    EXPECT_EQ(control().currSphereCount, static_cast<int>(row.size()));
    EXPECT_EQ(sounds("Pop"), static_cast<int>(row.size()));
    EXPECT_EQ(vibrations(), std::vector<int>(row.size(), 10));
    for (size_t i = 0; i < row.size(); ++i) EXPECT_EQ(sphereType(list[i]), 1) << i;
    EXPECT_EQ(sphereType(list[row.size()]), 0);
}

TEST_F(SqueezeBallTest, OnlyTheColliderOfTheFacingSideCounts) {
    auto list = bubbles();
    // With the front collider out of the way, the ray meets the same bubble's back collider.
    auto front = list[0]->transform().find("Sphere01_01");
    front->getComponent<eng::SphereCollider>()->setEnabled(false);
    tap(screenOf(list[0]));
    EXPECT_TRUE(log().contains("Sphere01_05"));
    EXPECT_EQ(sphereType(list[0]), 0);
    EXPECT_EQ(control().currSphereCount, 0);
    EXPECT_EQ(sounds("Pop"), 0);
    front->getComponent<eng::SphereCollider>()->setEnabled(true);

    // Pointing at nothing is ignored too, though the position is logged.
    log().clear();
    tap({5, 640});
    EXPECT_TRUE(log().contains("(5.0, 640.0)"));
    EXPECT_EQ(control().currSphereCount, 0);

    // On the back only "Sphere01_05" counts.
    pressSide();
    tapUi(control().btnVideo);
    framesOfTurn();
    ASSERT_TRUE(control().isReverseSide);
    auto back = list[0]->transform().find("Sphere01_05");
    back->getComponent<eng::SphereCollider>()->setEnabled(false);
    log().clear();
    tap(screenOf(list[0], "Sphere01_05"));
    EXPECT_TRUE(log().contains("Sphere01_01"));
    EXPECT_EQ(sphereType(list[0]), 1);
    EXPECT_EQ(control().currSphereCount, 0);
}

TEST_F(SqueezeBallTest, TheButtonComesWithTheLastBubbleOfTheSide) {
    pressSide(1);
    auto& c = control();
    EXPECT_EQ(c.currSphereCount, c.maxSphereCount - 1);
    EXPECT_FALSE(c.btnVideo->activeSelf());
    tap(screenOf(bubbles().back()));
    EXPECT_TRUE(c.btnVideo->activeSelf());
    EXPECT_FALSE(c.btnVideo->transform().child(0)->activeSelf());
    EXPECT_EQ(c.videoType, PointSphereControl::VIDEO_TYPE::NORMOL);
    // Presses stay accepted but change nothing.
    int pops = sounds("Pop");
    tap(screenOf(bubbles().front()));
    EXPECT_EQ(sounds("Pop"), pops);
    EXPECT_TRUE(c.isCanClickSphere);
}

TEST_F(SqueezeBallTest, ThreeSidesTwoFreeTurnsThenAVideo) {
    auto& c = control();
    // Side 1: free turn to the back, 20 frames.
    pressSide();
    tapUi(c.btnVideo);
    EXPECT_FALSE(c.btnVideo->activeSelf());
    EXPECT_TRUE(c.isReverseSide);
    EXPECT_EQ(c.needTurnOutCount, 1);
    // The button's frame already took the first step.
    EXPECT_EQ(framesOfTurn() + 1, 20);
    EXPECT_NEAR(c.transform().eulerAngles().y, 180.0f, 0.01f);
    EXPECT_TRUE(c.isCanClickSphere);

    // A press during a turn is ignored; its position is still logged.
    pressSide();
    tapUi(c.btnVideo);
    ASSERT_TRUE(c.isChangeRotate);
    log().clear();
    tap({360, 900});
    EXPECT_TRUE(log().contains("(360.0, 900.0)"));
    EXPECT_EQ(c.currSphereCount, 0);
    EXPECT_EQ(framesOfTurn() + 3, 20);
    EXPECT_FALSE(c.isReverseSide);
    EXPECT_EQ(c.needTurnOutCount, 0);
    for (auto& b : bubbles()) EXPECT_EQ(sphereType(b), 0);

    // Side 3: the button shows the video icon and asks for a video.
    pressSide();
    EXPECT_TRUE(c.btnVideo->activeSelf());
    EXPECT_TRUE(c.btnVideo->transform().child(0)->activeSelf());
    EXPECT_EQ(c.videoType, PointSphereControl::VIDEO_TYPE::IS_SHOW_VIDEO_BUTTON);
    tapUi(c.btnVideo);
    EXPECT_EQ(videoRequests(), 1);
    EXPECT_FALSE(c.isChangeRotate);
    // A failed video changes nothing; the button can be pressed again.
    ASSERT_TRUE(host().answerVideo(false));
    engine().runFrames(2);
    EXPECT_TRUE(c.btnVideo->activeSelf());
    EXPECT_FALSE(c.isChangeRotate);
    tapUi(c.btnVideo);
    ASSERT_TRUE(host().answerVideo(true));
    engine().step();
    EXPECT_FALSE(c.btnVideo->activeSelf());
    EXPECT_TRUE(c.isChangeRotate);
    EXPECT_EQ(c.needTurnOutCount, 2);
    EXPECT_EQ(framesOfTurn() + 1, 20);

    // Side 4 is free again.
    pressSide();
    EXPECT_FALSE(c.btnVideo->transform().child(0)->activeSelf());

    std::vector<std::string> cont;
    for (auto& e : events())
        if (e.find("Continue") != std::string::npos) cont.push_back(e);
    EXPECT_EQ(cont,
              (std::vector<std::string>{"挤压球-Continue-无视频", "挤压球-Continue-无视频", "挤压球-Continue-观看视频",
                                        "挤压球-Continue-观看视频", "挤压球-Continue-观看视频完成"}));
    EXPECT_EQ(sounds("Pop"), 4 * c.maxSphereCount);
}

TEST_F(SqueezeBallTest, TheVideoButtonPressedTwiceAsksOnceAndTurnsOnce) {
    auto& c = control();
    for (int side = 0; side < 2; ++side) {
        pressSide();
        tapUi(c.btnVideo);
        framesOfTurn();
    }
    pressSide();
    tapUi(c.btnVideo);
    tapUi(c.btnVideo);
    ASSERT_EQ(host().pendingVideos(), 1u);
    host().answerVideo(true);
    engine().step();
    EXPECT_TRUE(c.isChangeRotate);
    framesOfTurn();
    EXPECT_EQ(c.needTurnOutCount, 2);
    EXPECT_EQ(host().pendingVideos(), 0u);
    EXPECT_EQ(eventCount("挤压球-Continue-观看视频"), 1);
    EXPECT_EQ(eventCount("挤压球-Continue-观看视频完成"), 1);
}

TEST_F(SqueezeBallTest, ReturnPlaysBubbleOpensTheChooserInPlaceAndAsksForAnInterstitial) {
    expectReturnToChooserInPlace("SqueezeBall");
}
