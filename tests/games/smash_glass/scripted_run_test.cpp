// The runner driving the smash glass from a script: fifteen taps, the video, and play on.
#include <gtest/gtest.h>

#include <algorithm>

#include "smash_glass_fixture.h"

TEST_F(SmashGlassTest, AScriptedRunCracksFifteenTimesThenWaitsForTheVideo) {
    const eng::Vec2 video = screenOfUi(control().btnVideo);
    auto s = script();
    int frame = 5;
    auto tapAt = [&](eng::Vec2 p) {
        s.tap(frame, p);
        frame += 6;
    };
    // Sixteen taps: the last one is blocked by the video button; after the video one more counts.
    for (int i = 0; i < 16; ++i) tapAt(glass({float(i % 4 - 2) * 120, float(i % 5 - 2) * 150}));
    tapAt(video);
    frame += 4;
    tapAt(glass());
    s.down(frame + 10, glass());
    const auto run = runScript("SmashGlass", s);

    const auto events = run.analytics();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "砸玻璃-进入游戏");
    // Eighteen presses on the glass, one of them blocked.
    EXPECT_EQ(run.count("sound", "clip", "glassbreak"), 17);
    EXPECT_EQ(run.count("vibrate", "ms", 100), 17);
    EXPECT_TRUE(run.sent("砸玻璃-点击次数:15"));
    EXPECT_TRUE(run.sent("砸玻璃-Continue-观看视频完成"));
    EXPECT_TRUE(run.sent("砸玻璃-点击次数:17"));
    EXPECT_FALSE(run.sent("砸玻璃-点击次数:18"));
}
