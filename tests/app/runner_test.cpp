// The runner: options, scripts and the record file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/runner.h"
#include "engine/core/engine.h"
#include "engine/core/file_util.h"
#include "engine/core/log.h"
#include "engine/java/bridge.h"
#include "tests/app/runner_fixture.h"
#include "tests/support/unprivileged.h"

using namespace toyshelf;

TEST_F(RunnerTest, OptionsParseAndRejectNonsense) {
    auto o = parseRunnerOptions({"--headless", "--scene", "X", "--frames", "5", "--dt", "0.02", "--size", "360x640",
                                 "--video", "fail", "--density", "2.75"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "X");
    EXPECT_EQ(o.frames, 5);
    EXPECT_FLOAT_EQ(o.dt, 0.02f);
    EXPECT_EQ(o.width, 360);
    EXPECT_EQ(o.height, 640);
    EXPECT_FLOAT_EQ(o.density, 2.75f);
    // In order: a missing value, a zero count, a value that is not a number, a size without its
    // "x", a negative time step, an unknown word for the video outcome, a density below 1, one
    // that is not a number, and an unknown option.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "0"}, {"--frames", "x"}, {"--size", "100"}, {"--dt", "-1"},
        {"--video", "maybe"}, {"--density", "0.5"}, {"--density", "x"}, {"--nope"}};
    for (auto& args : bad) EXPECT_THROW(parseRunnerOptions(args), UsageError) << args[0];
}

// A tap scripted for frame 3 travels through the input to Probe, which calls the Java bridge and
// then logs. The record must keep that order, since the checks below go by index.
TEST_F(RunnerTest, ScriptedRunRecordsWhatWasNoticedInOrder) {
    std::ofstream(dir / "s.txt") << "3 tap 100 200\n";
    RunnerOptions o;
    o.headless = true;
    o.scene = "Probe";
    o.frames = 6;
    o.dataDir = dir / "data";
    o.script = dir / "s.txt";
    o.record = dir / "r.jsonl";
    EXPECT_EQ(runToyshelf(o, installProbe), 0);
    auto rec = readRecord();
    // An assertion rather than an expectation, because indexing past the end of the vector below
    // would be undefined. More than four entries are allowed.
    ASSERT_GE(rec.size(), 4u);
    EXPECT_EQ(rec[0]["kind"], "scene");
    EXPECT_EQ(rec[0]["name"], "Probe");
    EXPECT_EQ(rec[1]["kind"], "java");
    EXPECT_EQ(rec[1]["frame"], 3);
    EXPECT_EQ(rec[1]["class"], "Talking.TalkingHandle");
    EXPECT_EQ(rec[1]["method"], "OnEvent");
    EXPECT_EQ(rec[1]["args"], nlohmann::json::array({"press"}));
    // The one OnEvent call yields two entries, the raw Java call and the analytics event taken
    // from it, both ahead of the log line that Probe writes after the call returns.
    EXPECT_EQ(rec[2]["kind"], "analytics");
    EXPECT_EQ(rec[2]["event"], "press");
    EXPECT_EQ(rec[3]["kind"], "log");
    // The script counts y from the top and the engine from the bottom: with the default height of
    // 1280, 200 becomes 1280 - 200 = 1080. A change of the default size changes this text.
    EXPECT_EQ(rec[3]["text"], "pressed at 100,1080");
}

TEST_F(RunnerTest, BadScriptFailsBeforeTouchingTheDataFolder) {
    std::ofstream(dir / "s.txt") << "1 tap 1 1\n2 wiggle\n";
    RunnerOptions o;
    o.headless = true;
    o.dataDir = dir / "data";
    o.script = dir / "s.txt";
    testing::internal::CaptureStderr();
    EXPECT_EQ(runToyshelf(o), 2);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("line 2"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir / "data"));

    o.script = dir / "missing.txt";
    testing::internal::CaptureStderr();
    EXPECT_EQ(runToyshelf(o), 2);
    // The text is not checked, but the capture still has to be ended: GoogleTest allows one stderr
    // capture at a time.
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(fs::exists(dir / "data"));
}

// The installer registers only "MainScene", so the requested name can be judged only after it has
// run, yet still before the data folder is made.
TEST_F(RunnerTest, UnknownSceneIsAnErrorBeforeTouchingTheDataFolder) {
    RunnerOptions o;
    o.headless = true;
    o.scene = "Nowhere";
    o.frames = 1;
    o.dataDir = dir / "data";
    testing::internal::CaptureStderr();
    EXPECT_EQ(runToyshelf(o, installEmptyMainScene), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Nowhere"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "data"));
}

// The two paths fail at different moments. /dev/full opens normally and refuses the data written
// to it, while the other cannot be opened because its parent folders do not exist. Both must end
// in exit code 2 with the system's reason, so a write error may not be lost after a good open.
TEST_F(RunnerTest, ARecordThatCannotBeWrittenFailsTheRunWithTheReason) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    struct Case {
        fs::path record;
        const char* reason;
    } cases[] = {{"/dev/full", "No space left on device"}, {dir / "no" / "such" / "r.jsonl", "No such file"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record.string());
        RunnerOptions o;
        o.headless = true;
        o.frames = 2;
        o.dataDir = dir / "data";
        o.record = c.record;
        testing::internal::CaptureStderr();
        EXPECT_EQ(runToyshelf(o, installEmptyMainScene), 2);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("cannot write the record " + c.record.string()), std::string::npos) << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    }
}

// A screenshot that cannot be taken is only a warning, whether it comes from the script or from
// the option: the run still ends with 0.
TEST_F(RunnerTest, HeadlessRunsWarnThatScreenshotsNeedTheWindow) {
    std::ofstream(dir / "s.txt") << "2 screenshot a.png\n";
    RunnerOptions o;
    o.headless = true;
    o.frames = 3;
    o.dataDir = dir / "data";
    o.script = dir / "s.txt";
    o.screenshot = dir / "b.png";
    eng::LogCapture log;
    EXPECT_EQ(runToyshelf(o, installEmptyMainScene), 0);
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "script line 1: screenshots need the window mode"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "--screenshot needs the window mode"));
    EXPECT_FALSE(fs::exists(dir / "a.png"));
    EXPECT_FALSE(fs::exists(dir / "b.png"));
}

// 2147483647 is the largest 32-bit signed integer, so a counter that had to go one past that frame
// would overflow. The second text puts a good line first, to show that later lines are checked
// too.
TEST_F(RunnerTest, FramesARunCannotCountToAreRejectedWithTheLine) {
    for (const char* text : {"2147483647 quit\n", "1 tap 1 1\n2147483647 tap 1 1\n"}) {
        std::ofstream(dir / "s.txt", std::ios::trunc) << text;
        RunnerOptions o;
        o.headless = true;
        o.dataDir = dir / "data";
        o.script = dir / "s.txt";
        testing::internal::CaptureStderr();
        EXPECT_EQ(runToyshelf(o), 2) << text;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("2147483647"), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(dir / "data"));
    }
}

// Exit code 4 keeps a data folder problem apart from the 2 given for bad options, scripts and
// records. The first path is itself a file; the second lies beneath a file, so creating the folder
// fails.
TEST_F(RunnerTest, AnUnusableDataFolderIsOneMessageAndExitCodeFour) {
    std::ofstream(dir / "afile") << "mine";
    struct Case {
        fs::path data;
        const char* says;
    } cases[] = {{dir / "afile", "is not a folder"}, {dir / "afile" / "sub", "cannot be created"}};
    for (const auto& c : cases) {
        RunnerOptions o;
        o.headless = true;
        o.frames = 2;
        o.dataDir = c.data;
        testing::internal::CaptureStderr();
        EXPECT_EQ(runToyshelf(o, installEmptyMainScene), 4);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        // Exactly one line break means one message, with no second report of the same failure from
        // another layer.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    EXPECT_EQ(eng::readFile(dir / "afile"), "mine");
}

TEST_F(RunnerTest, AReadOnlyDataFolderOnTheFirstRunStopsWithoutAnAbort) {
    fs::create_directories(dir / "ro");
    // Read and enter rights stay in place for others as well, because the run below may happen
    // under a user who does not own the folder. Only writing is meant to fail.
    testsupport::ScopedMode mode(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                                 fs::perms::others_exec);
    RunnerOptions o;
    o.headless = true;
    o.frames = 2;
    o.dataDir = dir / "ro";
    testing::internal::CaptureStderr();
    int code = 0;
    {
        // The super-user can write regardless of the mode bits, so the run needs ordinary rights
        // to meet the error at all. The inner scope limits them to the run itself.
        testsupport::Unprivileged nobody;
        if (!nobody.ok()) {
            // End the capture before skipping, or it would still be active when the next test
            // starts its own.
            testing::internal::GetCapturedStderr();
            GTEST_SKIP() << "cannot drop the super-user's rights here";
        }
        code = runToyshelf(o, installEmptyMainScene);
    }
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 4);
    EXPECT_NE(err.find("cannot be written"), std::string::npos) << err;
    // A failed start leaves nothing behind, not even a temporary file.
    EXPECT_TRUE(fs::is_empty(dir / "ro"));
}

// The preference file is broken JSON, which the run survives by moving it aside and starting
// anyway. That warning arises before any scene is loaded, so the record must already be listening
// by then; the entry carries frame 0.
TEST_F(RunnerTest, StartUpWarningsReachTheRecordBeforeTheFirstScene) {
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "prefs.json") << "{torn";
    RunnerOptions o;
    o.headless = true;
    o.frames = 2;
    o.dataDir = dir / "data";
    o.record = dir / "r.jsonl";
    EXPECT_EQ(runToyshelf(o, installEmptyMainScene), 0);
    auto rec = readRecord();
    ASSERT_GE(rec.size(), 2u);
    EXPECT_EQ(rec[0]["kind"], "log");
    EXPECT_EQ(rec[0]["level"], "warning");
    EXPECT_EQ(rec[0]["frame"], 0);
    EXPECT_NE(rec[0]["text"].get<std::string>().find("moved to"), std::string::npos) << rec[0];
    EXPECT_EQ(rec[1]["kind"], "scene");
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.json.damaged"));
}


// Output paths are checked by the file they reach, not by how they are spelled. Each case aims one
// output at a data file by another route and expects a refusal with both files unchanged.
TEST_F(RunnerTest, NoOutputPathEverWritesOverTheDataFoldersFiles) {
    const fs::path data = dir / "data";
    struct Case {
        const char* name;
        std::function<void(RunnerOptions&)> aim;
    };
    const Case cases[] = {
        {"record on the store", [&](RunnerOptions& o) { o.record = data / "prefs.json"; }},
        {"record through a link to the store",
         [&](RunnerOptions& o) {
             fs::create_symlink(data / "prefs.json", dir / "link.jsonl");
             o.record = dir / "link.jsonl";
         }},
        {"record as another name of the store",
         [&](RunnerOptions& o) {
             // A hard link has its own path outside the data folder and nothing to resolve, so
             // comparing resolved paths would miss it; the file's identity has to be compared.
             fs::create_hard_link(data / "prefs.json", dir / "hard.jsonl");
             o.record = dir / "hard.jsonl";
         }},
        {"record through a linked folder",
         [&](RunnerOptions& o) {
             // Here the last part of the path is an ordinary file and the link is its parent
             // folder, so checking just the final name for a link is not enough.
             fs::create_directory_symlink(data, dir / "elsewhere");
             o.record = dir / "elsewhere" / "device_id";
         }},
        {"screenshot on the device id", [&](RunnerOptions& o) { o.screenshot = data / "device_id"; }},
        {"a script's screenshot on the store",
         [&](RunnerOptions& o) {
             std::ofstream(dir / "s.txt") << "2 screenshot " << (data / "prefs.json").string() << "\n";
             o.script = dir / "s.txt";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Start afresh for each case, so that links and scripts from the one before do not linger
        // and both files hold known contents to compare with afterwards.
        fs::remove_all(dir);
        fs::create_directories(data);
        std::ofstream(data / "prefs.json") << R"({"ints": {"Knifeblue": 1}})";
        std::ofstream(data / "device_id") << "0123456789abcdef\n";
        RunnerOptions o;
        o.headless = true;
        o.frames = 2;
        o.dataDir = data;
        // This comes after the files are written because a hard link needs an existing target.
        c.aim(o);
        testing::internal::CaptureStderr();
        EXPECT_EQ(runToyshelf(o, installEmptyMainScene), 2);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("is in the data folder"), std::string::npos) << err;
        EXPECT_EQ(eng::readFile(data / "prefs.json"), R"({"ints": {"Knifeblue": 1}})");
        EXPECT_EQ(eng::readFile(data / "device_id"), "0123456789abcdef\n");
    }
    // Next to the data folder is fine.
    fs::remove_all(dir);
    fs::create_directories(data);
    RunnerOptions o;
    o.headless = true;
    o.frames = 2;
    o.dataDir = data;
    // "data.jsonl" begins with the same letters as the folder "data", so a plain text prefix
    // comparison would wrongly refuse it.
    o.record = dir / "data.jsonl";
    EXPECT_EQ(runToyshelf(o, installEmptyMainScene), 0);
    EXPECT_TRUE(fs::exists(dir / "data.jsonl"));
}
