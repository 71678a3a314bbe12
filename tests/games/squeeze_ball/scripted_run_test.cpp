// The runner driving the squeeze ball from a script: a finger sliding across the whole ball.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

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

// A fast flick from a script: the whole middle row in a few frames, each pop with its own pitch.
TEST_F(SqueezeBallTest, AScriptedFastFlickPressesEveryBubbleOfTheRowAndRecordsTheirPitches) {
    std::map<int, std::vector<eng::Vec2>> rows;
    for (auto& b : bubbles()) rows[int(std::lround(screenOf(b).y))].push_back(screenOf(b));
    auto longest = rows.begin();
    for (auto it = rows.begin(); it != rows.end(); ++it)
        if (it->second.size() > longest->second.size()) longest = it;
    const auto& row = longest->second;
    const float y = row.front().y;

    auto s = script();
    int frame = 5;
    const int left = int(row.front().x) - 60, right = int(row.back().x) + 60;
    s.down(frame++, {float(left), y});
    for (int x = left + 155; x < right + 155; x += 155) s.move(frame++, {float(std::min(x, right)), y});
    s.up(frame++, {float(right), y});
    const auto run = runScript("SqueezeBall", s);

    std::vector<double> pitches;
    for (const auto& r : run.lines)
        if (r["kind"] == "sound" && r["clip"] == "Pop") pitches.push_back(r["pitch"].get<double>());
    EXPECT_EQ(pitches.size(), row.size());
    // Varied: the pops spread over a good part of their few percent.
    auto [low, high] = std::minmax_element(pitches.begin(), pitches.end());
    EXPECT_GT(*high - *low, 0.01);
}

// Two fingers of a script, each along its own row in the same frames.
TEST_F(SqueezeBallTest, TwoScriptedFingersPressTwoRowsAtOnce) {
    auto all = rows();
    auto first = all.begin(), second = std::next(all.begin(), 2);
    ASSERT_NE(second, all.end());
    auto s = script();
    int frame = 5;
    for (auto [row, finger] : {std::pair{&first->second, 0}, std::pair{&second->second, 1}})
        s.down(frame, screenOf(row->front()) - eng::Vec2(40, 0), finger);
    for (int k = 1; k <= 6; ++k)
        for (auto [row, finger] : {std::pair{&first->second, 0}, std::pair{&second->second, 1}}) {
            eng::Vec2 from = screenOf(row->front()) - eng::Vec2(40, 0), to = screenOf(row->back()) + eng::Vec2(40, 0);
            s.move(frame + k, from + (to - from) * (float(k) / 6), finger);
        }
    for (auto [row, finger] : {std::pair{&first->second, 0}, std::pair{&second->second, 1}})
        s.up(frame + 7, screenOf(row->back()) + eng::Vec2(40, 0), finger);
    const int both = int(first->second.size() + second->second.size());
    const auto run = runScript("SqueezeBall", s);
    EXPECT_EQ(run.count("sound", "clip", "Pop"), both);
    // At most one vibration a frame: seven frames of sliding.
    EXPECT_LE(run.count("vibrate", "ms", 10), 7);
    EXPECT_GT(run.count("vibrate", "ms", 10), 0);
}
