// The runner driving the squeeze ball from a script: a finger sliding across the whole ball.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/runner.h"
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
    const float height = engine().screenSize().y;

    // The script's points are measured from the top left.
    std::ostringstream script;
    int frame = 5;
    auto at = [&](eng::Vec2 p) {
        return std::to_string(int(std::lround(p.x))) + " " + std::to_string(int(std::lround(height - p.y)));
    };
    for (const auto& row : rows) {
        script << frame++ << " down " << at(row.front()) << "\n";
        for (size_t i = 1; i < row.size(); ++i)
            for (int k = 1; k <= 3; ++k)
                script << frame++ << " move " << at(row[i - 1] + (row[i] - row[i - 1]) * (float(k) / 3)) << "\n";
        script << frame++ << " up " << at(row.back()) << "\n";
    }
    std::ofstream(dir_ / "slide.txt") << script.str();

    toyshelf::RunnerOptions o;
    o.headless = true;
    o.scene = "SqueezeBall";
    o.dataDir = dir_ / "runner-data";
    o.script = dir_ / "slide.txt";
    o.record = dir_ / "record.jsonl";
    stopApp();
    ASSERT_EQ(toyshelf::runToyshelf(o, content::installAll), 0);

    int pops = 0, vibrations = 0;
    bool entered = false;
    std::ifstream in(dir_ / "record.jsonl");
    for (std::string line; std::getline(in, line);) {
        auto r = nlohmann::json::parse(line);
        if (r["kind"] == "sound" && r["clip"] == "Pop") ++pops;
        if (r["kind"] == "vibrate" && r["ms"] == 10) ++vibrations;
        if (r["kind"] == "analytics" && r["event"] == "挤压球-进入游戏") entered = true;
    }
    EXPECT_TRUE(entered);
    EXPECT_EQ(pops, total);
    EXPECT_EQ(vibrations, total);
    startApp();
}

// A fast flick from a script: the whole middle row in a few frames, each pop with its own pitch.
TEST_F(SqueezeBallTest, AScriptedFastFlickPressesEveryBubbleOfTheRowAndRecordsTheirPitches) {
    std::map<int, std::vector<eng::Vec2>> rows;
    for (auto& b : bubbles()) rows[int(std::lround(screenOf(b).y))].push_back(screenOf(b));
    auto longest = rows.begin();
    for (auto it = rows.begin(); it != rows.end(); ++it)
        if (it->second.size() > longest->second.size()) longest = it;
    const auto& row = longest->second;
    const float height = engine().screenSize().y;
    const int y = int(std::lround(height - row.front().y));

    std::ostringstream script;
    int frame = 5;
    const int left = int(row.front().x) - 60, right = int(row.back().x) + 60;
    script << frame++ << " down " << left << " " << y << "\n";
    for (int x = left + 155; x < right + 155; x += 155)
        script << frame++ << " move " << std::min(x, right) << " " << y << "\n";
    script << frame++ << " up " << right << " " << y << "\n";
    std::ofstream(dir_ / "flick.txt") << script.str();

    toyshelf::RunnerOptions o;
    o.headless = true;
    o.scene = "SqueezeBall";
    o.dataDir = dir_ / "runner-data";
    o.script = dir_ / "flick.txt";
    o.record = dir_ / "record.jsonl";
    stopApp();
    ASSERT_EQ(toyshelf::runToyshelf(o, content::installAll), 0);

    std::vector<double> pitches;
    std::ifstream in(dir_ / "record.jsonl");
    for (std::string line; std::getline(in, line);) {
        auto r = nlohmann::json::parse(line);
        if (r["kind"] == "sound" && r["clip"] == "Pop") pitches.push_back(r["pitch"].get<double>());
    }
    EXPECT_EQ(pitches.size(), row.size());
    // Varied: the pops spread over a good part of their few percent.
    auto [low, high] = std::minmax_element(pitches.begin(), pitches.end());
    EXPECT_GT(*high - *low, 0.01);
    startApp();
}
