// Playing the squeeze ball: pressing bubbles, the side-done button, turning over and the video cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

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
    EXPECT_EQ(c.videoType, PointSphereControl::VIDEO_TYPE::NORMAL);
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

TEST_F(SqueezeBallTest, AFlickAcrossTheMiddleRowInOneFramePerBubblePressesTheWholeRow) {
    // The middle row of the round model: the longest one.
    std::map<int, std::vector<eng::Ref<eng::SceneObject>>> rows;
    for (auto& b : bubbles()) rows[int(std::lround(screenOf(b).y))].push_back(b);
    auto longest = rows.begin();
    for (auto it = rows.begin(); it != rows.end(); ++it)
        if (it->second.size() > longest->second.size()) longest = it;
    const auto& row = longest->second;
    ASSERT_EQ(row.size(), 7u);

    // From left of the row to right of it, about 155 pixels a frame: more than two bubbles apart.
    const float y = screenOf(row.front()).y;
    const float left = screenOf(row.front()).x - 60, right = screenOf(row.back()).x + 60;
    press({left, y});
    for (float x = left + 155; x < right + 155; x += 155) moveTo({std::min(x, right), y});
    release({right, y});

    for (auto& b : row) EXPECT_EQ(sphereType(b), 1) << b->name();
    EXPECT_EQ(control().currSphereCount, 7);
    EXPECT_EQ(sounds("Pop"), 7);
    // Every pop sounds; the phone vibrates once in each frame that popped, however many popped.
    std::set<int> popFrames;
    for (const auto& n : journal().ofKind("sound")) popFrames.insert(n.frame);
    EXPECT_LT(popFrames.size(), 7u);
    EXPECT_EQ(vibrations(), std::vector<int>(popFrames.size(), 10));
    // Nothing off the row.
    for (auto& [rowY, list] : rows) {
        if (rowY == longest->first) continue;
        for (auto& b : list) EXPECT_EQ(sphereType(b), 0) << b->name();
    }
}

TEST_F(SqueezeBallTest, PopsVaryInPitchAndSmallerBubblesPopHigher) {
    auto& c = control();
    // For each model: its bubbles' world radius and the pitches of five pops.
    std::vector<std::pair<float, std::vector<double>>> byModel;
    for (int m = 0; m < static_cast<int>(c.torusInfoList.size()); ++m) {
        c.changeShowTorus(m);
        engine().runFrames(2);
        journal().clear();
        auto list = bubbles();
        auto collider = list[0]->transform().find("Sphere01_01");
        float radius = collider->getComponent<eng::SphereCollider>()->radius() * collider->transform().lossyScale().x;
        for (size_t i = 0; i < 5; ++i) tap(screenOf(list[i]));
        std::vector<double> pitches;
        for (auto& s : journal().ofKind("sound"))
            if (s.fields["clip"] == "Pop") pitches.push_back(s.fields["pitch"].get<double>());
        ASSERT_EQ(pitches.size(), 5u) << c.currTorusGo->name();
        // Not one pop like the last: they spread over a good part of their range.
        auto [low, high] = std::minmax_element(pitches.begin(), pitches.end());
        EXPECT_GT(*high - *low, c.popPitch(radius) * c.popPitchSpread * 0.5) << c.currTorusGo->name();
        for (double p : pitches) EXPECT_NEAR(p, c.popPitch(radius), c.popPitch(radius) * c.popPitchSpread + 1e-4);
        byModel.push_back({radius, pitches});
    }
    // Ordered by size: every pop of a smaller bubble is above every pop of a larger one.
    int compared = 0;
    for (auto& [r1, p1] : byModel)
        for (auto& [r2, p2] : byModel) {
            if (r1 >= r2 - 1e-4f) continue;
            EXPECT_GT(*std::min_element(p1.begin(), p1.end()), *std::max_element(p2.begin(), p2.end()))
                << r1 << " against " << r2;
            ++compared;
        }
    EXPECT_GT(compared, 0) << "the models have bubbles of more than one size";
}
