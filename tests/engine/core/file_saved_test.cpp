// The platform hears of every finished save in the data folder, and of nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/error.h"
#include "engine/core/file_util.h"
#include "tests/support/test_folder.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

class SavesHeard : public NullPlatform {
public:
    explicit SavesHeard(std::vector<fs::path>& heard) : heard_(heard) {}
    void fileSaved(Engine&, const fs::path& file) override { heard_.push_back(file); }

private:
    std::vector<fs::path>& heard_;
};

class FileSavedTest : public ::testing::Test {
protected:
    FileSavedTest() : folder("file-saved") {
        EngineConfig config;
        config.dataDir = folder.data();
        engine = std::make_unique<Engine>(config, std::make_unique<SavesHeard>(heard));
        heard.clear();  // the device id written at start-up
    }
    testsupport::TestFolder folder;
    std::vector<fs::path> heard;
    std::unique_ptr<Engine> engine;
};

}  // namespace

TEST_F(FileSavedTest, EachSaveOfTheStoreIsHeardOnceAndAnUnchangedStoreIsNot) {
    engine->prefs().setInt("coins", 3);
    engine->prefs().save();
    engine->prefs().save();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], folder.data() / "prefs.json");

    engine->prefs().setString("name", "ball");
    engine->prefs().save();
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(FileSavedTest, AFailedWriteIsNotHeard) {
    fs::create_directories(folder.data() / "taken");
    // A folder where the file should go: the rename fails after the temporary file is written.
    EXPECT_THROW(writeFileAtomic(folder.data() / "taken", "{}"), Error);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(fs::exists(folder.data() / "taken.tmp"));
}
