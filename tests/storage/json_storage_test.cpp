// JSON records in the data folder: file naming, content, replacement, errors, and the level records on top.
#include "storage/json_storage.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/core/scene_object.h"
#include "storage/bag.h"
#include "storage/currency.h"
#include "storage/date.h"
#include "storage/level.h"
#include "storage_fixture.h"

using storage::JsonStorage;

namespace {

// Checks how records reach the disk and come back. save writes an object as JSON to a file named
// by key and device id, and load returns it as an optional that is empty for a missing file or a
// JSON null, while unreadable content throws. Tests compare the raw text as well as the loaded
// value. The level records at the end use the same storage: their load reads the file or, on first
// use, lets a callback fill the map and saves the result.
class JsonStorageTest : public StorageTest {
protected:
    // Writes a file directly, for contents save would not produce. The temporary stream closes at
    // the end of the statement, so the text is on disk before the next load.
    void writeRecord(const std::string& key, const std::string& text) { std::ofstream(recordFile(key)) << text; }
};

TEST_F(JsonStorageTest, RecordIsCompactJsonAndALineFeedInAFileNamedByKeyAndDevice) {
    // With an empty id the file name would be the key alone, and the check of the name would prove
    // nothing about the device part.
    ASSERT_FALSE(deviceId().empty());
    JsonStorage::save("date_", LoginData{1, 2, 3}, "/");
    EXPECT_TRUE(std::filesystem::exists(dataDir() / ("date_" + deviceId() + ".json")));
    EXPECT_EQ(recordText("date_"), "{\"LastLogin\":1,\"Login\":2,\"Offline\":3}\n");

    // Text is UTF-8 as it stands, without a byte-order mark.
    Currency::CurrencyModel gold{"金币", 5};
    JsonStorage::save("金币", gold, "/");
    EXPECT_EQ(recordText("金币"), "{\"key\":\"金币\",\"Val\":5}\n");
    EXPECT_EQ(JsonStorage::load<Currency::CurrencyModel>("金币", "/"), gold);
}

TEST_F(JsonStorageTest, SavingTwiceLeavesOnlyTheSecondObject) {
    // The first object is longer on purpose: writing the second over it without cutting the file
    // would leave the old tail behind.
    JsonStorage::save("k", Currency::CurrencyModel{"a-much-longer-key-than-the-next", 123456}, "/");
    JsonStorage::save("k", Currency::CurrencyModel{"b", 1}, "/");
    EXPECT_EQ(recordText("k"), "{\"key\":\"b\",\"Val\":1}\n");
}

TEST_F(JsonStorageTest, SaveReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    JsonStorage::save("k", LoginData{1, 1, 1}, "/");
    struct stat before {};
    // The inode number identifies the file itself, so comparing it before and after tells a
    // replaced file from a rewritten one.
    ASSERT_EQ(::stat(recordFile("k").c_str(), &before), 0);
    JsonStorage::save("k", LoginData{2, 2, 2}, "/");
    struct stat after {};
    ASSERT_EQ(::stat(recordFile("k").c_str(), &after), 0);
    // A new file renamed over the old one, not the old one emptied and rewritten in place.
    EXPECT_NE(before.st_ino, after.st_ino);
    // The whole folder is searched, so a leftover is found whatever the rest of its name is.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(JsonStorageTest, FreshInstallHasNothingForAnyKey) {
    EXPECT_EQ(JsonStorage::load<LoginData>("date_", "/"), std::nullopt);
    EXPECT_EQ(JsonStorage::load<Currency::CurrencyModel>("gold", "/"), std::nullopt);
    EXPECT_FALSE(JsonStorage::load<::Bag::Bag>("bag_1_", "/").has_value());
}

TEST_F(JsonStorageTest, TheUnusedArgumentDoesNotChangeTheFile) {
    JsonStorage::save("k", LoginData{4, 5, 6}, "/");
    // Saved with one third argument and loaded with another: only the key and the device id pick
    // the file.
    EXPECT_EQ(JsonStorage::load<LoginData>("k", "elsewhere/"), (LoginData{4, 5, 6}));
    JsonStorage::save("k", LoginData{7, 8, 9}, "");
    EXPECT_EQ(JsonStorage::load<LoginData>("k", "/"), (LoginData{7, 8, 9}));
}

TEST_F(JsonStorageTest, RecordsSurviveARestartOnTheSameDevice) {
    JsonStorage::save("k", LoginData{1, 2, 3}, "/");
    std::string id = deviceId();
    restart();
    // The device id is part of the file name, so a new id after a restart would make the old
    // records unreachable.
    EXPECT_EQ(deviceId(), id);
    EXPECT_EQ(JsonStorage::load<LoginData>("k", "/"), (LoginData{1, 2, 3}));
}

TEST_F(JsonStorageTest, ReadingSetsTheMembersItFindsAndNullMeansNothing) {
    // Members missing from the file keep their default of 0, and unknown ones such as Extra are
    // skipped.
    writeRecord("k", R"({"Login":9,"Extra":[1,2]})");
    EXPECT_EQ(JsonStorage::load<LoginData>("k", "/"), (LoginData{0, 9, 0}));
    // A file holding null counts as no record, not as an object full of defaults.
    writeRecord("k", "null\n");
    EXPECT_EQ(JsonStorage::load<LoginData>("k", "/"), std::nullopt);
}

TEST_F(JsonStorageTest, DamagedOrMismatchedFilesAreErrorsNamingTheFile) {
    // Nesting this deep can exhaust the stack of a recursive reader, so it must end in an ordinary
    // error like the other cases.
    const std::string deep = "{\"Login\":" + std::string(50000, '[') + std::string(50000, ']') + "}";
    // In turn: a cut-off object, an array where an object belongs, a text where a number belongs,
    // bytes that are not UTF-8, and the deep nesting.
    for (const std::string& text : {std::string("{\"Login\":"), std::string("[1,2,3]"),
                                   std::string("{\"Login\":\"soon\"}"), std::string("\xff\xfe"), deep}) {
        SCOPED_TRACE(text.substr(0, 20));
        writeRecord("k", text);
        try {
            JsonStorage::load<LoginData>("k", "/");
            // Reached only when load returns normally. An exception of another type is not caught
            // below and fails the test too.
            ADD_FAILURE() << "no error";
        } catch (const eng::Error& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(recordFile("k").string()));
        }
    }
    // A FIFO in a record's place is refused without waiting for a writer.
    std::filesystem::remove(recordFile("k"));
    // mkfifo fails on an existing name, hence the removal of the loop's last record just before.
    ASSERT_EQ(::mkfifo(recordFile("k").c_str(), 0644), 0);
    EXPECT_THROW(JsonStorage::load<LoginData>("k", "/"), eng::Error);
}

TEST(JsonStorageWithoutDataFolder, LoadFindsNothingAndSaveFails) {
    // A bare engine without the fixture has no data folder. Loading treats that as an empty store,
    // but saving throws, so the loss does not go unnoticed.
    eng::Engine engine;
    EXPECT_EQ(JsonStorage::load<LoginData>("date_", "/"), std::nullopt);
    EXPECT_THROW(JsonStorage::save("date_", LoginData{}, "/"), eng::Error);
}

// ---- level records ----

class LevelManagerTest : public StorageTest {
protected:
    // Creates the manager in the running engine, so tests call it again after each restart.
    eng::Ref<Level::LevelManager<Level::LevelModel>> addManager() {
        return eng::SceneObject::create("Levels")->addComponent<Level::LevelManager<Level::LevelModel>>();
    }
};

TEST_F(LevelManagerTest, FirstUseLetsTheCallbackFillTheRecordsAndSavesThem) {
    auto manager = addManager();
    EXPECT_EQ(manager->key(), "LevelModles_");
    int calls = 0;
    // The callback runs because no record exists yet, and load then saves what it filled in,
    // without a call to save.
    manager->load([&] {
        ++calls;
        manager->levels.models["1"] = Level::LevelModel{1, true, 3, 12.5f};
        manager->levels.models["2"] = Level::LevelModel{2, false, 0, 0};
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(recordText("LevelModles_"),
              "{\"models\":{\"1\":{\"ID\":1,\"IsOpen\":true,\"Star\":3,\"CompleteTime\":12.5},"
              "\"2\":{\"ID\":2,\"IsOpen\":false,\"Star\":0,\"CompleteTime\":0.0}}}\n");
}

TEST_F(LevelManagerTest, LaterLoadsReadTheFileAndSkipTheCallback) {
    {
        auto manager = addManager();
        // 0.1 has no exact binary form, which makes it a real test of whether the written digits
        // read back to the same float.
        manager->load([&] { manager->levels.models["1"] = Level::LevelModel{1, true, 2, 0.1f}; });
    }
    restart();
    auto manager = addManager();
    int calls = 0;
    manager->load([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(manager->levels.models.size(), 1u);
    // Floats read back equal.
    EXPECT_EQ(manager->levels.models.at("1"), (Level::LevelModel{1, true, 2, 0.1f}));

    // Changes to the map stay in memory until save is called. The restart that follows shows that
    // they reached the file.
    manager->levels.models["1"].star = 3;
    manager->save();
    restart();
    auto again = addManager();
    // An empty callback is accepted, here with a record to read and in the next test without one.
    again->load({});
    EXPECT_EQ(again->levels.models.at("1").star, 3);
}

TEST_F(LevelManagerTest, FirstUseWithoutACallbackSavesAnEmptyMap) {
    addManager()->load({});
    EXPECT_EQ(recordText("LevelModles_"), "{\"models\":{}}\n");
}

}  // namespace
