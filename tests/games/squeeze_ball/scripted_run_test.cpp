// The runner driving the squeeze ball from a script: a finger sliding across the whole ball.
#include <gtest/gtest.h>

#include "squeeze_ball_fixture.h"

// Row by row, one slide a row, from the screen points of the first model's front colliders.
TEST_F(SqueezeBallTest, ASlideOverTheWholeBallInTheRunnerPopsEveryBubble) {
    std::vector<std::vector<eng::Vec2>> rows;
    for (auto& b : bubbles()) {
        eng::Vec2 p = screenOf(b);
        if (rows.empty() || std::abs(rows.back().front().y - p.y) > 1.0f) rows.emplace_back();
        rows.back().push_back(p);
    }
    const int total = control().maxSphereCount;

    auto s = script();
    int frame = 5;
    for (const auto& row : rows) {
        s.down(frame++, row.front());
        for (size_t i = 1; i < row.size(); ++i)
            for (int k = 1; k <= 3; ++k) s.move(frame++, row[i - 1] + (row[i] - row[i - 1]) * (float(k) / 3));
        s.up(frame++, row.back());
    }
    const auto run = runScript("SqueezeBall", s);

    EXPECT_TRUE(run.sent("挤压球-进入游戏"));
    EXPECT_EQ(run.count("sound", "clip", "Pop"), total);
    EXPECT_EQ(run.count("vibrate", "ms", 10), total);
}
