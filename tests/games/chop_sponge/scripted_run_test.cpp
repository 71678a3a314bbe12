// The runner driving the chop sponge from a script: a few taps on the play area.
#include <gtest/gtest.h>

#include "chop_sponge_fixture.h"

TEST_F(ChopSpongeTest, TapsInTheRunnerChopTheSpongeWithSoundAndVibration) {
    const eng::Vec2 p = frontSponge();
    // Three chops, each tap well after the last chop is over, and one tap in the middle of a chop.
    auto s = script();
    for (int frame : {5, 160, 200, 320}) s.tap(frame, p);
    const auto run = runScript("ChopSponge", s, 480);

    EXPECT_TRUE(run.sent("切海绵-进入游戏"));
    EXPECT_EQ(run.count("sound", "clip", "chopSponge"), 3);
    EXPECT_EQ(run.count("vibrate", "ms", 100), 3);
    std::vector<std::string> counts;
    for (auto& e : run.analytics())
        if (e.find("点击次数") != std::string::npos) counts.push_back(e);
    EXPECT_EQ(counts, (std::vector<std::string>{"切海绵-点击次数:1", "切海绵-点击次数:2", "切海绵-点击次数:3"}));
}
