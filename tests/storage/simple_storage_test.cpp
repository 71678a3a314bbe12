// Typed preference values, stored booleans, string arrays and the preference keys.
#include "storage/simple_storage.h"

#include <gmock/gmock.h>

#include "engine/core/prefs.h"
#include "storage/pref_keys.h"
#include "storage/pul_center.h"
#include "storage_fixture.h"

using storage::SimpleStorage;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class SimpleStorageTest : public StorageTest {
protected:
    // What another reader of the file sees now, without the engine's own save at shutdown.
    eng::PreferenceStore onDisk() { return eng::PreferenceStore(dataDir() / "prefs.json"); }
};

// The cases fit one rule: 0 reads as true, just like a missing key; above 1 is true; 1 and the
// negative value are false. So 5 gives true and -3 gives false, and a plain "not zero" test would
// get several of them wrong.
TEST_F(SimpleStorageTest, StoredBooleanReadsEveryStoredInteger) {
    struct Case {
        const char* what;
        // Held as a function so that the write happens inside the loop, after the store has been
        // cleared.
        std::function<void()> write;
        bool expected;
    };
    const Case cases[] = {
        {"never written", [] {}, true},
        {"save(false)", [] { SimpleStorage::save("k", false); }, false},
        {"save(true)", [] { SimpleStorage::save("k", true); }, true},
        {"integer 0", [] { SimpleStorage::save("k", 0); }, true},
        {"integer 1", [] { SimpleStorage::save("k", 1); }, false},
        {"integer 2", [] { SimpleStorage::save("k", 2); }, true},
        {"integer 5", [] { SimpleStorage::save("k", 5); }, true},
        {"integer -3", [] { SimpleStorage::save("k", -3); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share the key "k"; clearing it keeps one case from reading what the case
        // before it wrote.
        engine().prefs().deleteAll();
        c.write();
        EXPECT_EQ(SimpleStorage::loadBool("k"), c.expected);
    }
}

// An integer never written reads as 0, so false needs a value of its own. Storing it as 0 would
// make it look like a missing key, which loads as true.
TEST_F(SimpleStorageTest, BooleansAreStoredAsTwoAndOne) {
    SimpleStorage::save("on", true);
    SimpleStorage::save("off", false);
    EXPECT_EQ(SimpleStorage::loadInt("on"), 2);
    EXPECT_EQ(SimpleStorage::loadInt("off"), 1);
}

TEST_F(SimpleStorageTest, EveryWriteIsOnDiskAtOnceAndSurvivesARestart) {
    SimpleStorage::save("i", 42);
    SimpleStorage::save("f", 1.25f);
    // A string literal converts to bool in preference to std::string when no closer overload
    // exists. Reading "text" back shows that it was stored as a string.
    SimpleStorage::save("s", "text");
    SimpleStorage::save("b", false);
    // Read while the engine is still running, so a value held back until shutdown would be missing
    // here.
    auto disk = onDisk();
    EXPECT_EQ(disk.getInt("i"), 42);
    EXPECT_FLOAT_EQ(disk.getFloat("f"), 1.25f);
    EXPECT_EQ(disk.getString("s"), "text");
    EXPECT_EQ(disk.getInt("b"), 1);

    // The old engine is destroyed before the new one opens the same folder, so these values can
    // only come from the file.
    restart();
    EXPECT_EQ(SimpleStorage::loadInt("i"), 42);
    EXPECT_FLOAT_EQ(SimpleStorage::loadFloat("f"), 1.25f);
    EXPECT_EQ(SimpleStorage::loadString("s"), "text");
    EXPECT_FALSE(SimpleStorage::loadBool("b"));
}

TEST_F(SimpleStorageTest, ReadsOfKeysNeverWrittenGiveDefaults) {
    EXPECT_EQ(SimpleStorage::loadInt("none"), 0);
    EXPECT_EQ(SimpleStorage::loadFloat("none"), 0.0f);
    EXPECT_EQ(SimpleStorage::loadString("none"), "");
    // The boolean default is true, unlike the zero and empty defaults above: a switch nobody has
    // touched counts as on.
    EXPECT_TRUE(SimpleStorage::loadBool("none"));
}

// A stored value is found only by its exact key, so changing one of these texts would cut players
// off from what they saved under it. The skin key is the two parts joined with nothing between
// them.
TEST_F(SimpleStorageTest, PreferenceKeysAreTheGamesOwnTexts) {
    const std::pair<std::string, std::string> keys[] = {
        {storage::PrefKeys::bgm, "bgmkey"},
        {storage::PrefKeys::Effect, "effectKey"},
        {storage::PrefKeys::Vibrate, "vibrateKey"},
        {storage::PrefKeys::skinKey("Knife", "knife_03"), "Knifeknife_03"},
    };
    for (const auto& [built, expected] : keys) EXPECT_EQ(built, expected);
}

TEST_F(SimpleStorageTest, DeleteAllPutsEveryKeyBackToItsFirstRunValue) {
    using namespace storage::PrefKeys;
    // False is written because the default is true. Had true been saved, the checks after
    // deleteAll() would pass even if nothing was deleted.
    for (const char* sw : {bgm, Effect, Vibrate}) SimpleStorage::save(sw, false);
    SimpleStorage::save(skinKey("Knife", "k"), false);
    SimpleStorage::save(skinKey("Hammer", "h"), false);
    SimpleStorage::save(skinKey("Decoration", "d"), false);
    PulCenter::setStringArray("POINT_SPHERE_OPIN_TORUS_LIST", {"Torus1", "Torus2"});
    // Written straight to the engine's store, past SimpleStorage, to show that deleteAll() clears
    // the whole store and not just keys saved through its own class.
    engine().prefs().setInt("red_COLOR_TIME", 2);

    SimpleStorage::deleteAll();

    for (const char* sw : {bgm, Effect, Vibrate}) EXPECT_TRUE(SimpleStorage::loadBool(sw)) << sw;
    EXPECT_TRUE(SimpleStorage::loadBool(skinKey("Knife", "k")));
    EXPECT_TRUE(SimpleStorage::loadBool(skinKey("Hammer", "h")));
    EXPECT_TRUE(SimpleStorage::loadBool(skinKey("Decoration", "d")));
    EXPECT_THAT(PulCenter::getStringArray("POINT_SPHERE_OPIN_TORUS_LIST"), IsEmpty());
    EXPECT_FALSE(engine().prefs().hasKey("red_COLOR_TIME"));
    // Saved too: a reader of the file sees nothing left.
    EXPECT_FALSE(onDisk().hasKey(bgm));
}

// ---- string arrays ----

TEST_F(SimpleStorageTest, StringArrayIsJoinedWithLineFeeds) {
    EXPECT_TRUE(PulCenter::setStringArray("list", {"a", "b"}));
    // The array is a single string preference, with the separator between elements and none after
    // the last.
    EXPECT_EQ(engine().prefs().getString("list"), "a\nb");
    EXPECT_THAT(PulCenter::getStringArray("list"), ElementsAre("a", "b"));
}

TEST_F(SimpleStorageTest, StringArraySplitKeepsEmptyPiecesAndSplitsElementsHoldingTheSeparator) {
    struct Case {
        std::vector<std::string> written;
        std::string stored;
        std::vector<std::string> readBack;
    };
    // An array of one empty string is stored as "" and comes back as one empty element. The last
    // case does not survive the round trip: one element holding a line feed returns as two.
    const Case cases[] = {
        {{""}, "", {""}},
        {{"a", "", "b"}, "a\n\nb", {"a", "", "b"}},
        {{"", "x", ""}, "\nx\n", {"", "x", ""}},
        {{"two\nlines"}, "two\nlines", {"two", "lines"}},
    };
    for (const auto& c : cases) {
        // Stops the test on failure, since the checks below would otherwise compare against the
        // text left by the case before.
        ASSERT_TRUE(PulCenter::setStringArray("list", c.written));
        EXPECT_EQ(engine().prefs().getString("list"), c.stored);
        EXPECT_EQ(PulCenter::getStringArray("list"), c.readBack);
    }
}

TEST_F(SimpleStorageTest, StringArrayWithAnotherSeparator) {
    // With ',' as separator the line feed inside "b\nc" is ordinary text and the element stays
    // whole. The reader must be given the same separator as the writer.
    EXPECT_TRUE(PulCenter::setStringArray("csv", ',', {"a", "b\nc"}));
    EXPECT_EQ(engine().prefs().getString("csv"), "a,b\nc");
    EXPECT_THAT(PulCenter::getStringArray("csv", ','), ElementsAre("a", "b\nc"));
}

TEST_F(SimpleStorageTest, EmptyArrayIsRefusedAndLeavesTheEarlierValue) {
    ASSERT_TRUE(PulCenter::setStringArray("list", {"keep"}));
    // Refused by returning false, with nothing written. An empty array would join to "", which
    // reads back as one empty string, so a list can't be emptied through this call.
    EXPECT_FALSE(PulCenter::setStringArray("list", {}));
    EXPECT_FALSE(PulCenter::setStringArray("fresh", {}));
    EXPECT_THAT(PulCenter::getStringArray("list"), ElementsAre("keep"));
    EXPECT_FALSE(engine().prefs().hasKey("fresh"));
}

TEST_F(SimpleStorageTest, ArrayNeverWrittenReadsAsNoElementsNotOneEmptyString) {
    // A missing key must be told apart from a stored "": splitting its default empty text would
    // give one empty element.
    EXPECT_THAT(PulCenter::getStringArray("never"), IsEmpty());
    EXPECT_THAT(PulCenter::getStringArray("never", ','), IsEmpty());
}

TEST_F(SimpleStorageTest, InsertStringMakesANewArrayAndRefusesEmptyStrings) {
    eng::LogCapture log;
    EXPECT_EQ(PulCenter::insertString(std::nullopt, std::string("x")), std::vector<std::string>{"x"});
    std::vector<std::string> strs{"x"};
    EXPECT_EQ(PulCenter::insertString(strs, std::string("y")), (std::vector<std::string>{"x", "y"}));
    // The array passed in is unchanged; the longer one is only in the return value, so a caller
    // that drops it loses the insertion.
    EXPECT_THAT(strs, ElementsAre("x"));
    EXPECT_EQ(exactLines(log, eng::LogLevel::Error, "Empty string."), 0);

    EXPECT_EQ(PulCenter::insertString(strs, std::string("")), std::nullopt);
    EXPECT_EQ(PulCenter::insertString(strs, std::nullopt), std::nullopt);
    // The capture spans the whole test, so the two refusals add up: one error line for "" and one
    // for no string at all.
    EXPECT_EQ(exactLines(log, eng::LogLevel::Error, "Empty string."), 2);
    // Nothing reaches the store on its own.
    EXPECT_FALSE(engine().prefs().hasKey("POINT_SPHERE_OPIN_TORUS_LIST"));
}

TEST_F(SimpleStorageTest, CheckStringInListComparesExactly) {
    EXPECT_FALSE(PulCenter::checkStringInList({}, "a"));
    EXPECT_TRUE(PulCenter::checkStringInList({"b", "a"}, "a"));
    // Neither letter case nor surrounding spaces are ignored: "A" and "a " both differ from "a".
    EXPECT_FALSE(PulCenter::checkStringInList({"A", "a "}, "a"));
}

}  // namespace
