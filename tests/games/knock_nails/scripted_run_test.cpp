// The runner driving the toy from a script: a knock on wood, then every nail of the first board driven in.
#include <gtest/gtest.h>

#include "knock_nails_fixture.h"

TEST_F(KnockNailsTest, AScriptedRunKnocksOnWoodAndDrivesEveryNailIn) {
    // The runner's engine draws the same first board: its random numbers start alike.
    std::vector<eng::Vec2> points;
    for (auto& n : nails()) points.push_back(screenOf(n));
    const int total = static_cast<int>(points.size());

    // One blow every 30 frames.
    auto s = script();
    int frame = 5;
    auto blow = [&](eng::Vec2 p) {
        s.tap(frame, p);
        frame += 30;
    };
    blow(screenOfWorld(bareWood()));
    for (const auto& p : points)
        for (int k = 0; k < 3; ++k) blow(p);
    const auto run = runScript("KnockNails", s);

    EXPECT_TRUE(run.sent("敲钉子-进入游戏"));
    EXPECT_EQ(run.count("sound", "clip", "HammerNailHit"), 3 * total);
    EXPECT_EQ(run.count("vibrate", "ms", 50), 3 * total);
    EXPECT_EQ(run.count([](const nlohmann::json& r) {
                  return r["kind"] == "analytics" && r["event"].get<std::string>().find("点击次数:") != std::string::npos;
              }),
              total);
    EXPECT_EQ(run.count("sound", "clip", "HammerWoodHit_1") + run.count("sound", "clip", "HammerWoodHit_2"), 1);
}
