// The runner's test hook that refuses the store's writes for a span of frames.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/save_fault.h"
#include "engine/core/prefs.h"
#include "tests/app/runner_fixture.h"

using namespace toyshelf;

TEST(SaveFault, OnlyASpanOfFramesFromOneIsAccepted) {
    struct Case {
        const char* text;
        int first, last;  // 0: refused
    } cases[] = {{"100-450", 100, 450}, {"7-7", 7, 7}, {"0-3", 0, 0},  {"4-3", 0, 0},   {"100", 0, 0},
                 {"100-", 0, 0},        {"-5", 0, 0},  {"1-2x", 0, 0}, {" 1-2", 0, 0}, {"", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto span = parseFrameSpan(c.text);
        // A refused case carries first = 0, which no accepted span can have because frames count
        // from 1; "0-3" is therefore expected to give no span at all.
        ASSERT_EQ(span.has_value(), c.first != 0);
        if (!span) continue;
        EXPECT_EQ(span->first, c.first);
        EXPECT_EQ(span->last, c.last);
    }
}

TEST_F(RunnerTest, SavesFailInTheNamedFramesOnlyAndWhatFailedIsWrittenLater) {
    ::setenv(kSaveFaultVariable, "3-4", 1);
    eng::Engine engine(eng::EngineConfig{.dataDir = dir});
    // The variable is unset straight after this call, so the span must be read during it, not at a
    // later save.
    installSaveFault(engine);
    ::unsetenv(kSaveFaultVariable);
    auto& prefs = engine.prefs();
    const bool expected[] = {true, true, false, false, true};  // frames 1 to 5
    int onDisk = 0;
    for (int frame = 1; frame <= 5; ++frame) {
        SCOPED_TRACE(frame);
        engine.step();
        ASSERT_EQ(engine.time().frameCount, frame);
        // A different value each frame lets the number found on disk tell which frame's save last
        // went through.
        prefs.setInt("frame", frame);
        EXPECT_EQ(prefs.trySave(), expected[frame - 1]);
        EXPECT_EQ(prefs.saveError().empty(), expected[frame - 1]) << prefs.saveError();
        EXPECT_EQ(engine.savingProblem().empty(), expected[frame - 1]);
        if (expected[frame - 1]) onDisk = frame;
        // A fresh store reads the file itself, while prefs already holds the refused value in
        // memory: the file stays at 2 through frames 3 and 4, then becomes 5.
        EXPECT_EQ(eng::PreferenceStore(dir / "prefs.json").getInt("frame"), onDisk);
    }
}
