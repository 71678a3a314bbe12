// The runner driving the smash glass from a script: fifteen taps, the video, and play on.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/runner.h"
#include "smash_glass_fixture.h"

TEST_F(SmashGlassTest, AScriptedRunCracksFifteenTimesThenWaitsForTheVideo) {
    const float height = engine().screenSize().y;
    eng::Vec2 video = screenOfUi(control().btn_video);
    // The script's points are measured from the top left.
    auto at = [&](eng::Vec2 p) {
        return std::to_string(int(std::lround(p.x))) + " " + std::to_string(int(std::lround(height - p.y)));
    };
    std::ostringstream script;
    int frame = 5;
    auto tapAt = [&](eng::Vec2 p) {
        script << frame << " down " << at(p) << "\n" << frame + 1 << " up " << at(p) << "\n";
        frame += 6;
    };
    // Sixteen taps: the last one is blocked by the video button; after the video one more counts.
    for (int i = 0; i < 16; ++i) tapAt(glass({float(i % 4 - 2) * 120, float(i % 5 - 2) * 150}));
    tapAt(video);
    frame += 4;
    tapAt(glass());
    script << frame + 10 << " down " << at(glass()) << "\n";
    std::ofstream(dir_ / "taps.txt") << script.str();

    toyshelf::RunnerOptions o;
    o.headless = true;
    o.scene = "SmashGlass";
    o.dataDir = dir_ / "runner-data";
    o.script = dir_ / "taps.txt";
    o.record = dir_ / "record.jsonl";
    stopApp();
    ASSERT_EQ(toyshelf::runToyshelf(o, content::installAll), 0);

    int breaks = 0, buzzes = 0;
    std::vector<std::string> events;
    std::ifstream in(dir_ / "record.jsonl");
    for (std::string line; std::getline(in, line);) {
        auto r = nlohmann::json::parse(line);
        if (r["kind"] == "sound" && r["clip"] == "glassbreak") ++breaks;
        if (r["kind"] == "vibrate" && r["ms"] == 100) ++buzzes;
        if (r["kind"] == "analytics") events.push_back(r["event"]);
    }
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "砸玻璃-进入游戏");
    // Eighteen presses on the glass, one of them blocked.
    EXPECT_EQ(breaks, 17);
    EXPECT_EQ(buzzes, 17);
    auto has = [&](const std::string& e) { return std::find(events.begin(), events.end(), e) != events.end(); };
    EXPECT_TRUE(has("砸玻璃-点击次数:15"));
    EXPECT_TRUE(has("砸玻璃-Continue-观看视频完成"));
    EXPECT_TRUE(has("砸玻璃-点击次数:17"));
    EXPECT_FALSE(has("砸玻璃-点击次数:18"));
    startApp();
}
