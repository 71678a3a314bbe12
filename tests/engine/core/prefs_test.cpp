// The preference store: typed values, saving, atomic writes and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <pthread.h>
#include <sched.h>

#include "engine/core/data_folder.h"
#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "engine/core/file_util.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/stored_json.h"
#include "tests/support/unprivileged.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
// Runs PreferenceStore, probeHostDevice and dataFolderProblem, mostly against real files in a
// temporary folder, and checks both the values in memory and what is left on disk. A typical test
// plants a file or folder, starts a LogCapture, builds the store and then reads the folder back,
// often through a second store on the same path. The capture has to exist before the store,
// because loading, with its warnings and any move aside, happens in the constructor. Tests about
// permissions change a mode first and then give up the super-user's rights for the part that must
// fail.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("toyshelf-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left behind.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // Runs after the test body's locals are destroyed, so a ScopedMode on the folder has already
    // ended by the time the folder is removed.
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};
}  // namespace

TEST_F(PrefsTest, ValuesSurviveARestartAndKindsStayApart) {
    {
        // This store is gone before the next one opens the file, so the values checked below can
        // only have come from disk.
        PreferenceStore p(dir / "prefs.json");
        p.setInt("coins", 12);
        p.setFloat("volume", 0.5f);
        p.setString("name", "小球\nline two");
        p.save();
    }
    PreferenceStore p(dir / "prefs.json");
    EXPECT_EQ(p.getInt("coins"), 12);
    EXPECT_FLOAT_EQ(p.getFloat("volume"), 0.5f);
    EXPECT_EQ(p.getString("name"), "小球\nline two");
    // The default of -1 tells a missing int apart from 0.5 cut down to 0.
    EXPECT_EQ(p.getInt("volume", -1), -1);  // a float is not an int
    EXPECT_EQ(p.getString("missing", "d"), "d");
    EXPECT_TRUE(p.hasKey("coins"));
    p.deleteKey("coins");
    EXPECT_FALSE(p.hasKey("coins"));
}

TEST_F(PrefsTest, SceneChangeAndShutdownSave) {
    {
        Engine engine(EngineConfig{.dataDir = dir});
        engine.registerScene("S", [] {});
        engine.prefs().setInt("a", 1);
        engine.loadSceneNow("S");  // saved before the new scene
        EXPECT_EQ(PreferenceStore(dir / "prefs.json").getInt("a"), 1);
        // No save follows in this scope, so the engine's destructor has to write it.
        engine.prefs().setInt("b", 2);
    }
    EXPECT_EQ(PreferenceStore(dir / "prefs.json").getInt("b"), 2);
}

TEST_F(PrefsTest, AHalfWrittenTemporaryFileIsNeverReadBack) {
    {
        PreferenceStore p(dir / "prefs.json");
        p.setInt("keep", 7);
        p.save();
    }
    // A crash during a later save leaves a torn temporary file next to the store.
    std::ofstream(dir / "prefs.json.tmp") << "{\"ints\": {\"keep\": 8";
    PreferenceStore p(dir / "prefs.json");
    // The torn file says 8, so a 7 shows that the store itself was read.
    EXPECT_EQ(p.getInt("keep"), 7);
    p.setInt("keep", 9);
    // This save has to work with the torn file still lying there, and it clears that file away.
    p.save();
    EXPECT_EQ(PreferenceStore(dir / "prefs.json").getInt("keep"), 9);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
}

TEST_F(PrefsTest, DamagedFileIsMovedAsideWithAWarning) {
    std::ofstream(dir / "prefs.json") << "{not json";
    LogCapture log;
    PreferenceStore p(dir / "prefs.json");
    EXPECT_FALSE(p.hasKey("anything"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "damaged"));
    EXPECT_TRUE(fs::exists(dir / "prefs.json.damaged"));
    EXPECT_EQ(readFile(dir / "prefs.json.damaged"), "{not json");
    // After the move the store is empty but still usable, and its next save creates a new
    // prefs.json.
    p.setInt("fresh", 1);
    p.save();
    EXPECT_EQ(PreferenceStore(dir / "prefs.json").getInt("fresh"), 1);
}

TEST_F(PrefsTest, DeviceIdIsGeneratedOnceAndKept) {
    std::string first;
    {
        Engine engine(EngineConfig{.dataDir = dir});
        first = engine.device().uniqueId;
        // A generated id has 16 characters, but an id read from the file may have another length,
        // such as the 10 of Kept_id-64 further down.
        EXPECT_EQ(first.size(), 16u);
        EXPECT_GE(engine.device().processorCount, 1);
    }
    Engine again(EngineConfig{.dataDir = dir});
    EXPECT_EQ(again.device().uniqueId, first);
}

// The rating's processors are those this process may run on: a pinned thread counts one.
TEST(DeviceTest, ProcessorsAreThoseTheProcessMayRunOn) {
    cpu_set_t allowed;
    ASSERT_EQ(::sched_getaffinity(0, sizeof allowed, &allowed), 0);
    EXPECT_EQ(probeHostDevice({}).processorCount, CPU_COUNT(&allowed));
    // The search ends because a running thread has at least one processor in its mask. With
    // processors 2 and 3 allowed it stops at 2.
    int first = 0;
    while (!CPU_ISSET(first, &allowed)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    // Read while pinned but compared only after the old mask is back, so the later tests in this
    // process are not held to one processor.
    const int pinned = probeHostDevice({}).processorCount;
    ASSERT_EQ(::sched_setaffinity(0, sizeof allowed, &allowed), 0);
    EXPECT_EQ(pinned, 1);
}

namespace {
// The folder's files but its lock, which every save takes.
std::vector<fs::path> filesIn(const fs::path& dir) {
    // Bare names in sorted order, because directory_iterator promises no order and the callers
    // compare whole lists.
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename() != "data.lock") out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

TEST_F(PrefsTest, ABadValueCostsThatValueAloneAndNeverTurnsIntoNull) {
    // The json text goes into the file as it stands, so it can hold bytes and numbers that a JSON
    // writer would not produce. Some cases would pass unnoticed if they were merely converted:
    // 4294967297 is 2^32 + 1 and would become 1 when cut to 32 bits, and 1e39 fits a double but
    // lies beyond the largest float, about 3.4e38.
    struct Case {
        const char* section;
        const char* json;
    };
    // Each hostile value sits next to a good one of the same kind.
    const Case cases[] = {
        {"floats", "1e39"},        {"floats", "null"},    {"floats", "\"0.5\""},
        {"floats", "1e400"},       {"floats", "-1e400"},  {"ints", "-1e400"},
        {"strings", "\"\xff\xfe\""}, {"strings", "\"a\\u0000b\""}, {"strings", "\"\xc0\xaf overlong\""},
        {"strings", "\"\xed\xa0\x80 surrogate\""}, {"strings", "\"raw \x01 control\""},
        {"ints", "1e300"},         {"ints", "4294967297"}, {"ints", "-9223372036854775808"},
        {"ints", "123456789012345678901234567890"},       {"ints", "2.5"},
        {"ints", "true"},          {"strings", "12"},     {"strings", "[\"a\"]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " " + c.json);
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::string text = R"({"ints": {"good": 3}, "floats": {"vol": 0.25}, "strings": {"s": "x"}})";
        std::string sec = std::string("\"") + c.section + "\": {";
        // Inserts the bad pair right after the section's opening brace. For ints and 2.5 the text
        // then starts with {"ints": {"bad": 2.5, "good": 3}, so the good value is read after the
        // bad one.
        text.insert(text.find(sec) + sec.size(), std::string("\"bad\": ") + c.json + ", ");
        std::ofstream(dir / "prefs.json") << text;

        LogCapture log;
        PreferenceStore p(dir / "prefs.json");
        EXPECT_TRUE(log.contains(LogLevel::Warning, "\"bad\"")) << text;
        EXPECT_FALSE(p.hasKey("bad"));
        EXPECT_EQ(p.getInt("good"), 3);
        EXPECT_FLOAT_EQ(p.getFloat("vol"), 0.25f);
        EXPECT_EQ(p.getString("s"), "x");
        // The file as a whole still parses, so it stays in place and the store goes on saving to
        // it.
        EXPECT_TRUE(p.persistent());
        EXPECT_FALSE(fs::exists(dir / "prefs.json.damaged"));

        p.setInt("good", 4);
        p.save();
        std::string saved = readFile(dir / "prefs.json");
        // The case table has a null among the values refused on load, so a null written here would
        // lose its key at the next start.
        EXPECT_EQ(saved.find("null"), std::string::npos) << saved;
        PreferenceStore again(dir / "prefs.json");
        EXPECT_EQ(again.getInt("good"), 4);
        // The save wrote the file without the bad entry, so the second load has nothing to report.
        EXPECT_TRUE(again.startProblem().empty());
    }
}

TEST_F(PrefsTest, WholeNumbersWrittenAsFloatsStillReadAsIntegers) {
    // 7.0 has no fraction and counts as an integer, unlike the 2.5 refused in the test before. The
    // other two are the ends of the 32-bit range and must not be taken for overflow.
    std::ofstream(dir / "prefs.json") << R"({"ints": {"a": 7.0, "b": -2147483648, "c": 2147483647}})";
    PreferenceStore p(dir / "prefs.json");
    EXPECT_EQ(p.getInt("a"), 7);
    EXPECT_EQ(p.getInt("b", 1), -2147483648);
    EXPECT_EQ(p.getInt("c"), 2147483647);
    EXPECT_TRUE(p.startProblem().empty());
}

TEST_F(PrefsTest, AnInfiniteFloatIsRefusedInsteadOfBeingSavedAsNull) {
    PreferenceStore p(dir / "prefs.json");
    p.setFloat("f", 1.5f);
    LogCapture log;
    // A refused value leaves the key as it was: f keeps its 1.5, and g, which never had a value,
    // is not created.
    p.setFloat("f", std::numeric_limits<float>::infinity());
    p.setFloat("g", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "not a finite number"));
    EXPECT_FLOAT_EQ(p.getFloat("f"), 1.5f);
    EXPECT_FALSE(p.hasKey("g"));
}

TEST_F(PrefsTest, EachDamagedStoreIsKeptUnderItsOwnName) {
    // Three kinds of damage: text that does not parse, valid JSON whose top level is not an
    // object, and an empty file. Each one moves to the next free name, .damaged, .damaged.1 and
    // then .damaged.2, so an earlier one is never overwritten.
    for (const char* text : {"{torn", "[1, 2]", ""}) {
        std::ofstream(dir / "prefs.json", std::ios::trunc) << text;
        LogCapture log;
        PreferenceStore p(dir / "prefs.json");
        EXPECT_TRUE(log.contains(LogLevel::Warning, "moved to")) << text;
        EXPECT_TRUE(p.persistent());
    }
    EXPECT_EQ(readFile(dir / "prefs.json.damaged"), "{torn");
    EXPECT_EQ(readFile(dir / "prefs.json.damaged.1"), "[1, 2]");
    EXPECT_EQ(readFile(dir / "prefs.json.damaged.2"), "");
    // Nothing was set or saved after the last move, so no new store has been written.
    EXPECT_FALSE(fs::exists(dir / "prefs.json"));
}

TEST_F(PrefsTest, AStoreThatCannotBeReadIsLeftInPlaceAndNeverOverwritten) {
    // A folder where the file should be: no one can read it, whoever runs the tests.
    fs::create_directories(dir / "prefs.json");
    LogCapture log;
    PreferenceStore p(dir / "prefs.json");
    EXPECT_TRUE(log.contains(LogLevel::Warning, "cannot be read"));
    // Unreadable is kept apart from damaged: the contents may be fine, so nothing is moved and the
    // store only stops being persistent.
    EXPECT_FALSE(log.contains("damaged"));
    EXPECT_FALSE(p.persistent());
    p.setInt("a", 1);
    // Saving a store that is not persistent neither throws nor writes. The listing below shows
    // that not even a temporary file was left.
    EXPECT_NO_THROW(p.save());
    EXPECT_TRUE(fs::is_directory(dir / "prefs.json"));
    EXPECT_EQ(filesIn(dir), std::vector<fs::path>{"prefs.json"});
}

TEST_F(PrefsTest, AStoreUnreadableForPermissionsKeepsThePlayersUnlocks) {
    {
        PreferenceStore p(dir / "prefs.json");
        p.setInt("Knifeblue", 1);
        p.save();
    }
    std::string before = readFile(dir / "prefs.json");
    testsupport::ScopedMode mode(dir / "prefs.json", fs::perms::none);
    LogCapture log;
    {
        // The super-user can read a file whatever its mode, so the rights are dropped for this
        // scope. Where that is impossible the test is skipped, as it would prove nothing.
        testsupport::Unprivileged nobody;
        if (!nobody.ok()) GTEST_SKIP() << "cannot drop the super-user's rights here";
        PreferenceStore p(dir / "prefs.json");
        EXPECT_FALSE(p.persistent());
        // Reports success although nothing can be written here; the comparison with the earlier
        // bytes shows that the file was left alone.
        EXPECT_TRUE(p.trySave());
    }
    EXPECT_TRUE(log.contains(LogLevel::Warning, "cannot be read"));
    EXPECT_FALSE(log.contains("damaged"));
    EXPECT_EQ(readFile(dir / "prefs.json"), before);
    EXPECT_EQ(filesIn(dir), std::vector<fs::path>{"prefs.json"});
}

TEST_F(PrefsTest, ADamagedStoreInAReadOnlyFolderSaysItWasNotMoved) {
    std::ofstream(dir / "prefs.json") << "{torn";
    // Renaming a file needs write permission on its folder. Without it the store can still be read
    // and found damaged, but not moved aside.
    testsupport::ScopedMode mode(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    LogCapture log;
    {
        testsupport::Unprivileged nobody;
        if (!nobody.ok()) GTEST_SKIP() << "cannot drop the super-user's rights here";
        PreferenceStore p(dir / "prefs.json");
        // The damaged text still sits under the store's own name, so a save would replace the only
        // copy of it.
        EXPECT_FALSE(p.persistent());
    }
    EXPECT_TRUE(log.contains(LogLevel::Warning, "could not be moved aside"));
    EXPECT_FALSE(log.contains("moved to"));
    EXPECT_EQ(readFile(dir / "prefs.json"), "{torn");
}

TEST_F(PrefsTest, AFailedSaveIsReportedAndKeepsTheValuesForTheNextTry) {
    PreferenceStore p(dir / "prefs.json");
    p.setInt("unlocked", 1);
    // A folder with files in it where the store goes: no rename can replace it, whoever runs the tests.
    fs::create_directories(dir / "prefs.json" / "inside");
    // Caught by hand because the message has to be checked too: it must name the file that could
    // not be saved.
    try {
        p.save();
        ADD_FAILURE() << "the save should have failed";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("prefs.json"), std::string::npos) << e.what();
    }
    // Where save throws, trySave returns false and leaves the reason in saveError. After both
    // failures the store is still dirty and still holds the value.
    EXPECT_FALSE(p.trySave());
    EXPECT_FALSE(p.saveError().empty());
    EXPECT_TRUE(p.dirty());
    EXPECT_EQ(p.getInt("unlocked"), 1);
    // Two failed saves must not leave temporary files behind.
    EXPECT_EQ(filesIn(dir), std::vector<fs::path>{"prefs.json"});

    fs::remove_all(dir / "prefs.json");
    // No value is set again: the store stayed dirty, so the same object can write its change once
    // the folder is out of the way. Success also clears the earlier error.
    EXPECT_TRUE(p.trySave());
    EXPECT_TRUE(p.saveError().empty());
    EXPECT_EQ(PreferenceStore(dir / "prefs.json").getInt("unlocked"), 1);
}

TEST_F(PrefsTest, ATemporaryNameHeldByAFolderWithFilesStillSavesAndNeverTouchesIt) {
    // A save clears away a leftover file of this name, as an earlier test shows. A folder with
    // something in it is not such a leftover, so it must stay and the save must succeed all the
    // same.
    fs::create_directories(dir / "prefs.json.tmp" / "inside");
    PreferenceStore p(dir / "prefs.json");
    p.setInt("unlocked", 1);
    p.save();
    EXPECT_EQ(PreferenceStore(dir / "prefs.json").getInt("unlocked"), 1);
    EXPECT_EQ(filesIn(dir), (std::vector<fs::path>{"prefs.json", "prefs.json.tmp"}));
    EXPECT_TRUE(fs::is_directory(dir / "prefs.json.tmp" / "inside"));
}

TEST_F(PrefsTest, DeepNestingIsADamagedStoreEvenOnASmallStack) {
    // Phones' secondary threads and the web give 1 MB; a recursive copy or dump of 50,000
    // levels would overflow it.
    std::string deep = R"({"ints":{"a":)" + std::string(50000, '[') + std::string(50000, ']') + "}}";
    // The outer object and the ints object already take two levels, so 30 arrays reach the limit
    // of 32 exactly.
    std::string atLimit = R"({"ints":{"ok":1,"a":)" + std::string(kMaxStoredJsonDepth - 2, '[') +
                          std::string(kMaxStoredJsonDepth - 2, ']') + "}}";
    std::ofstream(dir / "prefs.json") << deep;
    std::ofstream(dir / "limit.json") << atLimit;
    // Filled in by the thread and read only after pthread_join, so it needs no lock.
    struct Outcome {
        std::string deepProblem, limitProblem;
        bool deepPersistent = false;
        int limitKept = 0;
    } out;
    // A lambda without captures converts to the plain function pointer that pthread_create takes,
    // so the outcome and the folder have to come in through the void pointer.
    auto load = [](void* arg) -> void* {
        auto& [o, d] = *static_cast<std::pair<Outcome*, fs::path*>*>(arg);
        PreferenceStore deepStore(*d / "prefs.json");
        o->deepProblem = deepStore.startProblem();
        o->deepPersistent = deepStore.persistent();
        PreferenceStore limitStore(*d / "limit.json");
        o->limitProblem = limitStore.startProblem();
        o->limitKept = limitStore.getInt("ok");
        return nullptr;
    };
    // Lives on this function's stack, which is enough because the thread is joined before the
    // function returns.
    std::pair<Outcome*, fs::path*> arg{&out, &dir};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // 1 << 20 bytes is 1 MiB. The thread is made with pthreads because std::thread has no way to
    // set a stack size.
    pthread_attr_setstacksize(&attr, 1 << 20);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attr, load, &arg), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);

    EXPECT_NE(out.deepProblem.find("nested deeper than"), std::string::npos) << out.deepProblem;
    // The damaged file could be moved aside, so its name is free and the store may save there
    // again.
    EXPECT_TRUE(out.deepPersistent);
    EXPECT_EQ(readFile(dir / "prefs.json.damaged"), deep);
    // As deep as allowed: read, and the one value of the wrong kind dropped.
    EXPECT_NE(out.limitProblem.find("\"a\""), std::string::npos) << out.limitProblem;
    EXPECT_EQ(out.limitKept, 1);
}

TEST_F(PrefsTest, ABadDeviceIdIsReplacedAndNeverReadWhole) {
    // The last case gives its length of 7 because std::string would otherwise stop at the zero
    // byte and hold just "id".
    const std::string cases[] = {"../../escape", "", "a b", std::string(65, 'a'), std::string(1 << 20, 'x'),
                                 std::string("id\0zero", 7)};
    for (const auto& bad : cases) {
        // Cut to 20 characters so that the megabyte case does not flood the output of a failure.
        SCOPED_TRACE(bad.substr(0, 20));
        std::ofstream(dir / "device_id", std::ios::binary | std::ios::trunc) << bad;
        LogCapture log;
        auto info = probeHostDevice(dir);
        EXPECT_TRUE(isValidDeviceId(info.uniqueId));
        EXPECT_TRUE(log.contains(LogLevel::Warning, "replaced"));
        EXPECT_EQ(readFile(dir / "device_id"), info.uniqueId + "\n");
    }
    // A line ending of either kind after the id is dropped rather than counted as a bad character,
    // so this id is kept.
    std::ofstream(dir / "device_id", std::ios::trunc) << "Kept_id-64\r\n";
    EXPECT_EQ(probeHostDevice(dir).uniqueId, "Kept_id-64");
}

TEST_F(PrefsTest, AnUnusableDataFolderNeverStopsTheEngine) {
    // The data folder itself a file.
    std::ofstream(dir / "file") << "x";
    LogCapture log;
    std::string id;
    // The path names a file, so nothing can be created below it. The engine must still start with
    // a valid id and accept settings, and the block also takes in its destructor, whose save has
    // nowhere to go.
    EXPECT_NO_THROW({
        Engine engine(EngineConfig{.dataDir = dir / "file"});
        id = engine.device().uniqueId;
        engine.prefs().setInt("a", 1);
    });
    EXPECT_TRUE(isValidDeviceId(id));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "for this run only"));
    EXPECT_EQ(readFile(dir / "file"), "x");
}

TEST_F(PrefsTest, ADeviceIdThatIsNotAFileIsMovedAsideAndReplaced) {
    // The id's place is taken by a folder with contents and the first .damaged name by an earlier
    // file, so the move has to go on to .damaged.1 and leave the earlier file as it is.
    fs::create_directories(dir / "device_id" / "inside");
    std::ofstream(dir / "device_id.damaged") << "earlier";
    LogCapture log;
    auto info = probeHostDevice(dir);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "moved to"));
    EXPECT_EQ(readFile(dir / "device_id"), info.uniqueId + "\n");
    EXPECT_TRUE(fs::is_directory(dir / "device_id.damaged.1" / "inside"));
    EXPECT_EQ(readFile(dir / "device_id.damaged"), "earlier");
    // The same id from a second probe shows that the replacement was written and can be read back.
    EXPECT_EQ(probeHostDevice(dir).uniqueId, info.uniqueId);
}

TEST_F(PrefsTest, DataFolderProblemsAreNamedBeforeARun) {
    fs::create_directories(dir / "idfolder" / "device_id");
    std::ofstream(dir / "file") << "x";
    // The answer is a message for people, and an empty string means that the folder can be used.
    EXPECT_NE(dataFolderProblem(dir / "file").find("is not a folder"), std::string::npos);
    // Replaced when the engine starts.
    EXPECT_EQ(dataFolderProblem(dir / "idfolder"), "");
    EXPECT_NE(dataFolderProblem(dir / "file" / "sub").find("cannot be created"), std::string::npos);
    // The check creates missing folders, parents included, and leaves nothing of its own inside
    // them, as the next line shows.
    EXPECT_EQ(dataFolderProblem(dir / "fresh" / "deep"), "");
    EXPECT_TRUE(fs::is_empty(dir / "fresh" / "deep"));

    fs::create_directories(dir / "ro");
    // The folder can still be entered and listed, so the missing write permission is the one thing
    // left to report.
    testsupport::ScopedMode mode(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                                 fs::perms::others_exec);
    testsupport::Unprivileged nobody;
    if (!nobody.ok()) GTEST_SKIP() << "cannot drop the super-user's rights here";
    EXPECT_NE(dataFolderProblem(dir / "ro").find("cannot be written"), std::string::npos);
}

TEST_F(PrefsTest, ARawNulInAStringCostsThatStringAlone) {
    // The zero byte is added as a char of its own, since a literal holding it would be cut there
    // on its way into a std::string. The file then has the raw byte inside the JSON string, not
    // the escape from the case table above.
    std::string text = std::string(R"({"ints": {"Knifeblue": 1}, "strings": {"bad": "a)") + '\0' + R"(b", "s": "x"}})";
    std::ofstream(dir / "prefs.json", std::ios::binary) << text;
    LogCapture log;
    PreferenceStore p(dir / "prefs.json");
    EXPECT_TRUE(log.contains(LogLevel::Warning, "\"bad\""));
    EXPECT_FALSE(p.hasKey("bad"));
    EXPECT_EQ(p.getInt("Knifeblue"), 1);
    EXPECT_EQ(p.getString("s"), "x");
    EXPECT_FALSE(fs::exists(dir / "prefs.json.damaged"));
}

TEST_F(PrefsTest, AKeyGivenTwiceKeepsTheLastAndTwoUnlockTablesAreJoined) {
    struct Case {
        const char* name;
        const char* text;
        const char* warned;
        std::vector<std::pair<std::string, int>> ints;
    };
    const Case cases[] = {
        {"key twice", R"({"ints": {"coins": 1, "Knifeblue": 1, "coins": 2}})", "\"coins\"", {{"coins", 2}, {"Knifeblue", 1}}},
        {"unlock table twice",
         R"({"ints": {"Knifeblue": 1, "coins": 3}, "floats": {}, "ints": {"Hammerwood": 1, "coins": 4}})", "joined",
         {{"Knifeblue", 1}, {"Hammerwood", 1}, {"coins", 4}}},
    };
    // Two tables of one name are joined key by key. Knifeblue comes from the first and Hammerwood
    // from the second, while coins is 3 and then 4, so 4 stays.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir / "prefs.json", std::ios::trunc) << c.text;
        LogCapture log;
        PreferenceStore p(dir / "prefs.json");
        int warnings = 0;
        for (const auto& l : log.lines()) warnings += l.level == LogLevel::Warning;
        // One warning for each file: coins appearing in both joined tables does not add a second
        // one.
        EXPECT_EQ(warnings, 1);
        EXPECT_TRUE(log.contains(LogLevel::Warning, c.warned));
        for (const auto& [key, value] : c.ints) EXPECT_EQ(p.getInt(key), value) << key;
        EXPECT_FALSE(fs::exists(dir / "prefs.json.damaged"));
    }
}

TEST_F(PrefsTest, NestingIsReadAtThirtyTwoLevelsAndRefusedAtThirtyThree) {
    // The store itself is two levels; the rest nest inside one value.
    auto store = [](int levels) {
        // Asking for 32 levels gives 30 arrays and asking for 33 gives 31. Fewer than 2 would turn
        // the size_t into a huge count.
        return R"({"ints":{"ok":1,"a":)" + std::string(static_cast<size_t>(levels - 2), '[') +
               std::string(static_cast<size_t>(levels - 2), ']') + "}}";
    };
    EXPECT_NO_THROW(parseStoredJson(store(kMaxStoredJsonDepth)));
    EXPECT_THROW(parseStoredJson(store(kMaxStoredJsonDepth + 1)), Error);

    std::ofstream(dir / "prefs.json") << store(kMaxStoredJsonDepth);
    // At the limit the nested value is merely of the wrong kind and is dropped alone, so ok
    // survives.
    EXPECT_EQ(PreferenceStore(dir / "prefs.json").getInt("ok"), 1);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.damaged"));
    // One level more and the parser refuses the whole text, so ok is lost with it and the file is
    // moved aside.
    std::ofstream(dir / "prefs.json", std::ios::trunc) << store(kMaxStoredJsonDepth + 1);
    PreferenceStore deeper(dir / "prefs.json");
    EXPECT_NE(deeper.startProblem().find("nested deeper than 32 levels"), std::string::npos) << deeper.startProblem();
    EXPECT_FALSE(deeper.hasKey("ok"));
    EXPECT_TRUE(fs::exists(dir / "prefs.json.damaged"));
}

TEST_F(PrefsTest, AStoreLargerThanTheLimitIsMovedAsideUnread) {
    // Valid JSON, so only its size can refuse it.
    std::string big = R"({"ints": {"Knifeblue": 1}})";
    // Trailing spaces keep the JSON valid while filling it up to an exact size: this one is a
    // single byte over the limit, the next exactly at it, which is still accepted.
    std::string over = big + std::string(kMaxPreferenceFileBytes + 1 - big.size(), ' ');
    std::string at = big + std::string(kMaxPreferenceFileBytes - big.size(), ' ');
    std::ofstream(dir / "prefs.json", std::ios::binary) << at;
    EXPECT_EQ(PreferenceStore(dir / "prefs.json").getInt("Knifeblue"), 1);

    std::ofstream(dir / "prefs.json", std::ios::binary | std::ios::trunc) << over;
    LogCapture log;
    PreferenceStore p(dir / "prefs.json");
    // The size warning is the only line logged, with no complaint about the contents beside it.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "larger than 8 MB"));
    EXPECT_FALSE(p.hasKey("Knifeblue"));
    EXPECT_TRUE(p.persistent());
    // Comparing sizes is enough to show that nothing was cut off, and it keeps megabytes of text
    // out of a failure message.
    EXPECT_EQ(fs::file_size(dir / "prefs.json.damaged"), over.size());
}
