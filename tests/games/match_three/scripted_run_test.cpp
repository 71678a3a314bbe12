// The runner driving match three from a script: the help, fed by the desktop host's videos,
// clears the bar's first triple.
#include <gtest/gtest.h>

#include "match_three_fixture.h"

TEST_F(MatchThreeTest, AScriptedRunEntersPicksAndMerges) {
    load();
    auto s = script();
    s.tap(200, screenOfUi(uiNamed("btnHelp")));
    const auto run = runScript("MatchThree", s, 420);

    EXPECT_TRUE(run.sent("三消-进入游戏"));
    EXPECT_EQ(run.count("sound", "clip", "hint"), 1);
    EXPECT_EQ(run.count("sound", "clip", "Click"), 3);
    EXPECT_EQ(run.count("sound", "clip", "merge-succeed"), 1);
}
