// Data folders a shared desktop or a hostile app could leave behind: the runner neither crashes,
// hangs, nor writes outside the folder, and the player's next unlock is saved.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "engine/core/device.h"
#include "engine/core/file_util.h"
#include "engine/core/prefs.h"
#include "tests/app/runner_fixture.h"

using namespace toyshelf;

namespace {

// A scene that unlocks something and saves it at once, as a rewarded video does.
void installUnlockingScene(eng::Engine& engine) {
    // Saving inside the run makes the store write its file while the planted object is still in
    // the folder. The value 1 is what the loop later reads back from disk.
    struct Unlock : eng::Component {
        void start() override {
            eng::Engine::get().prefs().setInt("Knifeblue", 1);
            eng::Engine::get().prefs().save();
        }
    };
    engine.registerScene("MainScene", [] { eng::SceneObject::create("U")->addComponent<Unlock>(); });
}

// The brackets balance, so the text is well-formed JSON and only its depth is unusual: nested(2)
// gives {"ints":{"a":[[]]}}.
std::string nested(int levels) {
    return R"({"ints":{"a":)" + std::string(static_cast<size_t>(levels), '[') + std::string(static_cast<size_t>(levels), ']') + "}}";
}

// Opening a FIFO for reading normally blocks until somebody opens it for writing, so a plain open
// of one of these would hang the run.
void fifo(const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0) << p; }

}  // namespace

TEST_F(RunnerTest, HostileDataFoldersNeitherStopNorLeakAndTheNextUnlockIsSaved) {
    // The outside file lies next to the data folder and is the target of the planted links, so a
    // write that followed a link would change its text.
    const fs::path data = dir / "data", outside = dir / "outside.txt";
    // The loop runs plant on a fresh folder before the run, and check after the checks common to
    // all cases.
    struct Case {
        const char* name;
        std::function<void()> plant;
        // The one warning the start gives; empty: none.
        const char* warning;
        std::function<void()> check;
    };
    // Objects at a temporary name must be dealt with silently, while one in the place of the store
    // or the device id is expected under a ".damaged" name with one warning. The oversized number
    // is different: the store stays where it is and the warning names the entry.
    const Case cases[] = {
        {"deeply nested store", [&] { std::ofstream(data / "prefs.json") << nested(50000); }, "nested deeper than",
         [&] { EXPECT_EQ(eng::readFile(data / "prefs.json.damaged"), nested(50000)); }},
        {"link at the store's temporary name", [&] { fs::create_symlink(outside, data / "prefs.json.tmp"); }, "", [] {}},
        {"link at the device id's temporary name", [&] { fs::create_symlink(outside, data / "device_id.tmp"); }, "",
         [] {}},
        {"FIFO at the temporary name", [&] { fifo(data / "prefs.json.tmp"); }, "", [] {}},
        {"folder at the temporary name",
         [&] {
             // A folder with something in it cannot be removed by a plain remove. The check wants
             // it left in place, and the save still has to succeed.
             fs::create_directories(data / "prefs.json.tmp" / "inside");
             fs::create_directories(data / "device_id.tmp");
         },
         "", [&] { EXPECT_TRUE(fs::is_directory(data / "prefs.json.tmp" / "inside")); }},
        {"device id a folder", [&] { fs::create_directories(data / "device_id" / "inside"); }, "moved to",
         [&] { EXPECT_TRUE(fs::is_directory(data / "device_id.damaged" / "inside")); }},
        {"device id a link", [&] { fs::create_symlink(outside, data / "device_id"); }, "moved to",
         [&] { EXPECT_TRUE(fs::is_symlink(data / "device_id.damaged")); }},
        {"device id a FIFO", [&] { fifo(data / "device_id"); }, "moved to",
         [&] { EXPECT_EQ(fs::status(data / "device_id.damaged").type(), fs::file_type::fifo); }},
        {"store a FIFO", [&] { fifo(data / "prefs.json"); }, "moved to", [] {}},
        {"store a link", [&] { fs::create_symlink(outside, data / "prefs.json"); }, "moved to",
         [&] { EXPECT_TRUE(fs::is_symlink(data / "prefs.json.damaged")); }},
        {"a thousand damaged copies",
         [&] {
             // Together with the loop below this takes the plain ".damaged" name and the numbers 1
             // to 999, so the torn store can only be kept under a name not among these thousand.
             std::ofstream(data / "prefs.json.damaged") << "0";
             for (int n = 1; n < 1000; ++n) std::ofstream(data / ("prefs.json.damaged." + std::to_string(n))) << n;
             std::ofstream(data / "prefs.json") << "{torn";
         },
         "moved to",
         [&] {
             // Each copy holds its own number, so an overwritten one would show; the first and the
             // last are looked at.
             EXPECT_EQ(eng::readFile(data / "prefs.json.damaged"), "0");
             EXPECT_EQ(eng::readFile(data / "prefs.json.damaged.999"), "999");
             // The new name is not fixed here, so the torn store is found by its content. Exactly
             // one match means that it was neither lost nor kept twice.
             int torn = 0;
             for (auto& e : fs::directory_iterator(data))
                 if (fs::is_regular_file(e) && eng::readFile(e.path()) == "{torn") ++torn;
             EXPECT_EQ(torn, 1);
         }},
        {"a number beyond a double",
         [&] {
             // The largest double is about 1.8e308, so 1e400 does not fit. Good entries stand
             // before and after it, to show that reading goes on past the bad one.
             std::ofstream(data / "prefs.json") << R"({"ints": {"Knife1": 1, "Knife2": 1, "Knife3": 1, "big": 1e400,)"
                                                   R"( "Knife4": 1, "Knife5": 1, "Knife6": 1, "Knife7": 1}})";
         },
         "\"big\"",
         [&] {
             // A second store reads the file afresh, so this proves that the seven good entries
             // survived the run's own save on disk.
             eng::PreferenceStore store(data / "prefs.json");
             for (int n = 1; n <= 7; ++n) EXPECT_EQ(store.getInt("Knife" + std::to_string(n)), 1) << n;
             EXPECT_FALSE(fs::exists(data / "prefs.json.damaged"));
         }},
        {"probes of killed runs", [&] { std::ofstream(data / ".write-test-999999999") << ""; }, "", [] {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from nothing, so that damaged copies or links of the previous case
        // cannot affect its names or its warning count.
        fs::remove_all(data);
        fs::create_directories(data);
        std::ofstream(outside, std::ios::trunc) << "not the game's";
        c.plant();

        RunnerOptions o;
        o.headless = true;
        o.frames = 2;
        o.dataDir = data;
        // Captures the log to count warnings. The fixture has switched console logging off, and
        // the run is expected to leave stderr empty.
        eng::LogCapture log;
        testing::internal::CaptureStderr();
        EXPECT_EQ(runToyshelf(o, installUnlockingScene), 0);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(err.empty()) << err;

        int warnings = 0;
        // The comparison adds 1 for a warning and 0 for any other level.
        for (const auto& line : log.lines()) warnings += line.level == eng::LogLevel::Warning;
        // Tests the first character, so "" stands for a case that must start without a warning.
        if (*c.warning) {
            EXPECT_EQ(warnings, 1);
            EXPECT_TRUE(log.contains(eng::LogLevel::Warning, c.warning));
        } else {
            EXPECT_EQ(warnings, 0);
        }
        EXPECT_EQ(eng::readFile(outside), "not the game's");
        // symlink_status does not follow links: a link to a regular file would fail here, where
        // fs::status would accept it.
        EXPECT_EQ(fs::symlink_status(data / "prefs.json").type(), fs::file_type::regular);
        EXPECT_EQ(eng::PreferenceStore(data / "prefs.json").getInt("Knifeblue"), 1);
        bool truncated = false;
        std::string id = eng::readDataFilePrefix(data / "device_id", 80, truncated);
        // The file holds one character after the id, which is cut off before the check. For an
        // empty text the length wraps round to the maximum and substr still gives an empty string,
        // which is then judged as an id.
        EXPECT_TRUE(eng::isValidDeviceId(id.substr(0, id.size() - 1))) << id;
        for (auto& e : fs::directory_iterator(data)) {
            std::string name = e.path().filename().string();
            // rfind from position 0 matches only at the start of the name, so this finds probe
            // files, the planted one included.
            EXPECT_EQ(name.rfind(".write-test-", 0), std::string::npos) << name;
            // Folders are exempt because the case with a folder at the temporary name expects it
            // to stay.
            if (!fs::is_directory(e.symlink_status())) {
                EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
            }
        }
        c.check();
    }
}
