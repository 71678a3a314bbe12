// The preference store: typed values, saving, atomic writes and damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/file_util.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("toyshelf-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};
}  // namespace

TEST_F(PrefsTest, ValuesSurviveARestartAndKindsStayApart) {
    {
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
    EXPECT_EQ(p.getInt("keep"), 7);
    p.setInt("keep", 9);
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
    p.setInt("fresh", 1);
    p.save();
    EXPECT_EQ(PreferenceStore(dir / "prefs.json").getInt("fresh"), 1);
}

TEST_F(PrefsTest, DeviceIdIsGeneratedOnceAndKept) {
    std::string first;
    {
        Engine engine(EngineConfig{.dataDir = dir});
        first = engine.device().uniqueId;
        EXPECT_EQ(first.size(), 16u);
        EXPECT_GE(engine.device().processorCount, 1);
    }
    Engine again(EngineConfig{.dataDir = dir});
    EXPECT_EQ(again.device().uniqueId, first);
}
