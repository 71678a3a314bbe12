// Vibrations pass to the host or the platform only while the persisted switch is on.
#include "services/vibrate.h"

#include "engine/core/journal.h"
#include "services_fixture.h"
#include "storage/simple_storage.h"

namespace {

using VibrateTest = ServicesTest;

TEST_F(VibrateTest, ATimedVibrationReachesTheHostAsA64BitValueWhileTheSwitchIsOn) {
    ASSERT_TRUE(Vibrate::onVibrate());  // never written
    Vibrate::play(50);
    auto calls = host().callsTo("Vibrate.Vibrate", "Play");
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].args.size(), 1u);
    // The type is asserted first because std::get throws when the variant holds another type, such
    // as a 32-bit int.
    ASSERT_TRUE(std::holds_alternative<int64_t>(calls[0].args[0]));
    EXPECT_EQ(std::get<int64_t>(calls[0].args[0]), 50);

    Vibrate::onVibrate(false);
    host().clear();
    // The capture starts after the switch is off. The host list covers the timed call and the
    // journal the untimed one, so both must stay empty.
    eng::JournalCapture seen(engine().journal());
    Vibrate::play(50);
    Vibrate::play();
    EXPECT_TRUE(host().calls().empty());
    EXPECT_TRUE(seen.ofKind("vibrate").empty());
}

TEST_F(VibrateTest, TheSwitchReadsEveryStoredEncoding) {
    struct Case {
        int stored;  // 0: never written
        bool on;
    };
    // With a stored value, 1 and -1 read as off while 2 and 7 read as on; an absent key also reads
    // as on.
    const Case cases[] = {{0, true}, {1, false}, {2, true}, {7, true}, {-1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Clears the value left by the previous row, so that the row marked 0 really runs without
        // a key.
        engine().prefs().deleteAll();
        if (c.stored != 0) engine().prefs().setInt("vibrateKey", c.stored);
        host().clear();
        engine().step();  // one vibration a frame
        EXPECT_EQ(Vibrate::onVibrate(), c.on);
        Vibrate::play(100);
        EXPECT_EQ(host().callsTo("Vibrate.Vibrate", "Play").size(), c.on ? 1u : 0u);
    }
}

TEST_F(VibrateTest, WritingTheSwitchStoresTwoOrOneAndSurvivesARestart) {
    Vibrate::onVibrate(false);
    EXPECT_EQ(engine().prefs().getInt("vibrateKey"), 1);
    // The new engine shares only the data folder with the old one, so the value read next must
    // have come from disk. References to the old engine or host are dead from here.
    restart();
    EXPECT_FALSE(Vibrate::onVibrate());
    Vibrate::onVibrate(true);
    EXPECT_EQ(engine().prefs().getInt("vibrateKey"), 2);
    restart();
    EXPECT_TRUE(Vibrate::onVibrate());
}

TEST_F(VibrateTest, TheUntimedVibrationIsThePlatformsDefaultOne) {
    eng::JournalCapture seen(engine().journal());
    Vibrate::play();
    EXPECT_TRUE(host().calls().empty());
    ASSERT_EQ(seen.ofKind("vibrate").size(), 1u);
    EXPECT_EQ(seen.ofKind("vibrate")[0].fields["source"], "device");
}

TEST_F(VibrateTest, TheDeviceIsAskedAtMostOnceAFrame) {
    eng::JournalCapture seen(engine().journal());
    // Pops under three fingers in one frame, with the untimed kind among them.
    Vibrate::play(10);
    Vibrate::play(10);
    Vibrate::play();
    // The first call takes the frame's only vibration, and the two after it are dropped.
    EXPECT_EQ(host().callsTo("Vibrate.Vibrate", "Play").size(), 1u);
    engine().step();
    Vibrate::play();
    Vibrate::play(10);
    // This time the untimed call came first and used up the frame, so the timed one never reached
    // the host and its count stays at 1.
    EXPECT_EQ(host().callsTo("Vibrate.Vibrate", "Play").size(), 1u);
    engine().step();
    Vibrate::play(10);
    EXPECT_EQ(host().callsTo("Vibrate.Vibrate", "Play").size(), 2u);
    // The journal counts both kinds: timed, untimed, timed, one for each of the three frames.
    EXPECT_EQ(seen.ofKind("vibrate").size(), 3u);
}

}  // namespace
