// The runner driving match three from a script: the help, fed by the desktop host's videos,
// clears the bar's first triple.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/runner.h"
#include "match_three_fixture.h"

TEST_F(MatchThreeTest, AScriptedRunEntersPicksAndMerges) {
    load();
    // Where the help button is, in the script's top-left pixels.
    const float height = engine().screenSize().y;
    auto at = [&](eng::Vec2 p) {
        return std::to_string(int(std::lround(p.x))) + " " + std::to_string(int(std::lround(height - p.y)));
    };
    eng::Vec2 help = screenOfUi(uiNamed("btnHelp"));
    std::ostringstream script;
    script << "200 down " << at(help) << "\n201 up " << at(help) << "\n";
    std::ofstream(dir_ / "help.txt") << script.str();

    toyshelf::RunnerOptions o;
    o.headless = true;
    o.scene = "MatchThree";
    o.frames = 420;
    o.dataDir = dir_ / "runner-data";
    o.script = dir_ / "help.txt";
    o.record = dir_ / "record.jsonl";
    stopApp();
    ASSERT_EQ(toyshelf::runToyshelf(o, content::installAll), 0);

    bool entered = false;
    int hints = 0, clicks = 0, merges = 0;
    std::ifstream in(dir_ / "record.jsonl");
    for (std::string line; std::getline(in, line);) {
        auto r = nlohmann::json::parse(line);
        if (r["kind"] == "analytics" && r["event"] == "三消-进入游戏") entered = true;
        if (r["kind"] == "sound" && r["clip"] == "hint") ++hints;
        if (r["kind"] == "sound" && r["clip"] == "Click") ++clicks;
        if (r["kind"] == "sound" && r["clip"] == "merge-succeed") ++merges;
    }
    EXPECT_TRUE(entered);
    EXPECT_EQ(hints, 1);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(merges, 1);
    startApp();
}
