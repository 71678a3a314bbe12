// The runner driving the toy from a script: a knock on wood, then every nail of the first board driven in.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/runner.h"
#include "knock_nails_fixture.h"

TEST_F(KnockNailsTest, AScriptedRunKnocksOnWoodAndDrivesEveryNailIn) {
    // The runner's engine draws the same first board: its random numbers start alike.
    std::vector<eng::Vec2> points;
    for (auto& n : nails()) points.push_back(screenOf(n));
    const eng::Vec2 wood = screenOfWorld(bareWood());
    const float height = engine().screenSize().y;
    const int total = static_cast<int>(points.size());

    // The script's points are measured from the top left; one blow every 30 frames.
    std::ostringstream script;
    int frame = 5;
    auto at = [&](eng::Vec2 p) {
        return std::to_string(int(std::lround(p.x))) + " " + std::to_string(int(std::lround(height - p.y)));
    };
    auto tapAt = [&](eng::Vec2 p) {
        script << frame << " down " << at(p) << "\n" << frame + 1 << " up " << at(p) << "\n";
        frame += 30;
    };
    tapAt(wood);
    for (const auto& p : points)
        for (int k = 0; k < 3; ++k) tapAt(p);
    std::ofstream(dir_ / "blows.txt") << script.str();

    toyshelf::RunnerOptions o;
    o.headless = true;
    o.scene = "KnockNails";
    o.dataDir = dir_ / "runner-data";
    o.script = dir_ / "blows.txt";
    o.record = dir_ / "record.jsonl";
    stopApp();
    ASSERT_EQ(toyshelf::runToyshelf(o, content::installAll), 0);

    int thuds = 0, wood_knocks = 0, vibrations = 0, scores = 0;
    bool entered = false;
    std::ifstream in(dir_ / "record.jsonl");
    for (std::string line; std::getline(in, line);) {
        auto r = nlohmann::json::parse(line);
        if (r["kind"] == "sound" && r["clip"] == "HammerNailHit") ++thuds;
        if (r["kind"] == "sound" && (r["clip"] == "HammerWoodHit_1" || r["clip"] == "HammerWoodHit_2")) ++wood_knocks;
        if (r["kind"] == "vibrate" && r["ms"] == 50) ++vibrations;
        if (r["kind"] == "analytics" && r["event"] == "敲钉子-进入游戏") entered = true;
        if (r["kind"] == "analytics" && r["event"].get<std::string>().find("点击次数:") != std::string::npos) ++scores;
    }
    EXPECT_TRUE(entered);
    EXPECT_EQ(thuds, 3 * total);
    EXPECT_EQ(vibrations, 3 * total);
    EXPECT_EQ(scores, total);
    EXPECT_EQ(wood_knocks, 1);
    startApp();
}
