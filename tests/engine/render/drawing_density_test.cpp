// The drawing density: the screen's capped by the quality level, stepped down by slow frames.
#include "engine/render/drawing_density.h"

#include <gtest/gtest.h>

using eng::DrawingDensity;

namespace {

// Feeds `frames` frames of `seconds` each; the frame numbers (from 1) that stepped down.
std::vector<int> run(DrawingDensity& d, int frames, float seconds) {
    std::vector<int> steps;
    for (int i = 1; i <= frames; ++i)
        if (d.frame(seconds)) steps.push_back(i);
    return steps;
}

}  // namespace

TEST(DrawingDensityTest, TheScreensDensityIsCappedByTheLevelAndNeverGoesBelowOne) {
    struct Case {
        float screen, cap, expected;
    } cases[] = {
        {3, 2, 2}, {3, 1.5f, 1.5f}, {3, 1, 1}, {1.5f, 2, 1.5f}, {2, 0.5f, 1}, {0.75f, 2, 0.75f}, {0, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen << "x capped at " << c.cap);
        DrawingDensity d;
        d.setLimits(c.screen, c.cap);
        EXPECT_FLOAT_EQ(d.value(), c.expected);
    }
}

TEST(DrawingDensityTest, FramesUnderThirtyASecondForTwoSecondsStepDownByHalvesToOne) {
    DrawingDensity d;
    d.setLimits(3, 2);
    // 25 frames a second: the 50th frame closes the first two seconds.
    EXPECT_EQ(run(d, 150, 0.04f), (std::vector<int>{50, 100}));
    EXPECT_FLOAT_EQ(d.value(), 1);
    EXPECT_EQ(d.stepDowns(), 2);

    // A screen capped between halves steps to the half below.
    DrawingDensity odd;
    odd.setLimits(1.75f, 2);
    EXPECT_EQ(run(odd, 50, 0.04f), std::vector<int>{50});
    EXPECT_FLOAT_EQ(odd.value(), 1.5f);
}

TEST(DrawingDensityTest, FastFramesPausesAndANewLevelDoNotStepDown) {
    DrawingDensity fast;
    fast.setLimits(3, 2);
    EXPECT_TRUE(run(fast, 600, 1.0f / 40).empty());
    EXPECT_FLOAT_EQ(fast.value(), 2);

    // One second slow, a pause of a hidden tab, one more second slow: no two slow seconds in a row.
    DrawingDensity paused;
    paused.setLimits(3, 2);
    run(paused, 25, 0.04f);
    EXPECT_FALSE(paused.frame(5));
    EXPECT_TRUE(run(paused, 49, 0.04f).empty());
    EXPECT_FLOAT_EQ(paused.value(), 2);

    // A new level mid-way starts the count again: its new picture size is not held against it.
    DrawingDensity level;
    level.setLimits(3, 2);
    run(level, 40, 0.04f);
    level.setLimits(3, 1.5f);
    EXPECT_TRUE(run(level, 49, 0.04f).empty());
    EXPECT_EQ(run(level, 1, 0.04f), std::vector<int>{1});
    EXPECT_FLOAT_EQ(level.value(), 1);
}
