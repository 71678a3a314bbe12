// The runner driving the chop sponge from a script: a few taps on the play area.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/runner.h"
#include "chop_sponge_fixture.h"

TEST_F(ChopSpongeTest, TapsInTheRunnerChopTheSpongeWithSoundAndVibration) {
    eng::Vec2 p = frontSponge();
    const float height = engine().screenSize().y;
    std::string at = std::to_string(int(std::lround(p.x))) + " " + std::to_string(int(std::lround(height - p.y)));
    // Three chops, each tap well after the last chop is over, and one tap in the middle of a chop.
    std::ostringstream script;
    for (int frame : {5, 160, 200, 320}) script << frame << " down " << at << "\n" << frame + 1 << " up " << at << "\n";
    std::ofstream(dir_ / "taps.txt") << script.str();

    toyshelf::RunnerOptions o;
    o.headless = true;
    o.scene = "ChopSponge";
    o.dataDir = dir_ / "runner-data";
    o.script = dir_ / "taps.txt";
    o.record = dir_ / "record.jsonl";
    o.frames = 480;
    stopApp();
    ASSERT_EQ(toyshelf::runToyshelf(o, content::installAll), 0);

    int cuts = 0, vibrations = 0;
    bool entered = false;
    std::vector<std::string> counts;
    std::ifstream in(dir_ / "record.jsonl");
    for (std::string line; std::getline(in, line);) {
        auto r = nlohmann::json::parse(line);
        if (r["kind"] == "sound" && r["clip"] == "chopSponge") ++cuts;
        if (r["kind"] == "vibrate" && r["ms"] == 100) ++vibrations;
        if (r["kind"] == "analytics" && r["event"] == "切海绵-进入游戏") entered = true;
        if (r["kind"] == "analytics" && r["event"].get<std::string>().find("点击次数") != std::string::npos)
            counts.push_back(r["event"]);
    }
    EXPECT_TRUE(entered);
    EXPECT_EQ(cuts, 3);
    EXPECT_EQ(vibrations, 3);
    EXPECT_EQ(counts, (std::vector<std::string>{"切海绵-点击次数:1", "切海绵-点击次数:2", "切海绵-点击次数:3"}));
    startApp();
}
