// The runner: options, scripts and the record file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/runner.h"
#include "engine/core/engine.h"
#include "engine/core/file_util.h"
#include "engine/core/log.h"
#include "engine/java/bridge.h"
#include "tests/support/unprivileged.h"

using namespace toyshelf;
namespace fs = std::filesystem;

namespace {
class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("toyshelf-runner-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        eng::Log::setConsole(false);
    }
    void TearDown() override {
        eng::Log::setConsole(true);
        fs::remove_all(dir);
    }
    std::vector<nlohmann::json> readRecord() {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "r.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    fs::path dir;
};

// A scene that reacts to presses the way toys do: a host call and a sound-like notice.
void installProbe(eng::Engine& engine) {
    struct Probe : eng::Component {
        void update() override {
            if (eng::Engine::get().input().pointerPressed()) {
                auto p = eng::Engine::get().input().pointerPosition();
                eng::java::bridge().callStatic("Talking.TalkingHandle", "OnEvent", {std::string("press")});
                eng::Log::info("pressed at " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
            }
        }
    };
    engine.registerScene("Probe", [] { eng::SceneObject::create("Probe")->addComponent<Probe>(); });
}
}  // namespace

TEST_F(RunnerTest, OptionsParseAndRejectNonsense) {
    auto o = parseRunnerOptions({"--headless", "--scene", "X", "--frames", "5", "--dt", "0.02", "--size", "360x640",
                                 "--video", "fail"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "X");
    EXPECT_EQ(o.frames, 5);
    EXPECT_FLOAT_EQ(o.dt, 0.02f);
    EXPECT_EQ(o.width, 360);
    EXPECT_EQ(o.height, 640);
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "0"}, {"--frames", "x"}, {"--size", "100"}, {"--dt", "-1"},
        {"--video", "maybe"}, {"--nope"}};
    for (auto& args : bad) EXPECT_THROW(parseRunnerOptions(args), UsageError) << args[0];
}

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
    ASSERT_GE(rec.size(), 4u);
    EXPECT_EQ(rec[0]["kind"], "scene");
    EXPECT_EQ(rec[0]["name"], "Probe");
    EXPECT_EQ(rec[1]["kind"], "java");
    EXPECT_EQ(rec[1]["frame"], 3);
    EXPECT_EQ(rec[1]["class"], "Talking.TalkingHandle");
    EXPECT_EQ(rec[1]["method"], "OnEvent");
    EXPECT_EQ(rec[1]["args"], nlohmann::json::array({"press"}));
    EXPECT_EQ(rec[2]["kind"], "analytics");
    EXPECT_EQ(rec[2]["event"], "press");
    EXPECT_EQ(rec[3]["kind"], "log");
    EXPECT_EQ(rec[3]["text"], "pressed at 100,1080");
}

TEST_F(RunnerTest, BadScriptFailsBeforeTouchingTheDataFolder) {
    std::ofstream(dir / "s.txt") << "1 tap 1 1\n2 wiggle\n";
    RunnerOptions o;
    o.headless = true;
    o.dataDir = dir / "data";
    o.script = dir / "s.txt";
    testing::internal::CaptureStderr();
    EXPECT_EQ(runToyshelf(o, nullptr), 2);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("line 2"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir / "data"));

    o.script = dir / "missing.txt";
    testing::internal::CaptureStderr();
    EXPECT_EQ(runToyshelf(o, nullptr), 2);
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(fs::exists(dir / "data"));
}

TEST_F(RunnerTest, UnknownSceneIsAnError) {
    RunnerOptions o;
    o.headless = true;
    o.scene = "Nowhere";
    o.frames = 1;
    o.dataDir = dir / "data";
    testing::internal::CaptureStderr();
    EXPECT_EQ(runToyshelf(o, nullptr), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Nowhere"), std::string::npos);
}

TEST_F(RunnerTest, WindowModeRunsScriptsThroughTheDesktopHost) {
    // SDL's offscreen driver: a real window platform without a display.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    struct VideoProbe : eng::Component {
        void start() override {
            auto listener = std::make_shared<eng::java::FunctionHandler>(
                [](const std::string& m, const eng::java::Args&) { eng::Log::info("video " + m); });
            eng::java::bridge().callStatic("AD.AdHandle", "ShowVideoAD",
                                           {eng::java::bridge().createProxy("ICallBackListener", listener)});
        }
        void update() override {
            if (eng::Engine::get().input().pointerPressed()) {
                auto p = eng::Engine::get().input().pointerPosition();
                eng::Log::info("pressed at " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
            }
        }
    };
    auto install = [](eng::Engine& engine) {
        engine.registerScene("Video", [] { eng::SceneObject::create("P")->addComponent<VideoProbe>(); });
    };
    // The first tap lands on the video card; the script answers it; the second tap is the game's.
    std::ofstream(dir / "s.txt") << "5 tap 100 200\n10 video succeed\n15 tap 100 200\n";
    RunnerOptions o;
    o.scene = "Video";
    o.frames = 20;
    o.width = 360;
    o.height = 640;
    o.sizeGiven = true;
    o.dataDir = dir / "data";
    o.script = dir / "s.txt";
    o.record = dir / "r.jsonl";
    int code = runToyshelf(o, install);
    ::unsetenv("SDL_VIDEODRIVER");
    if (code == 3) GTEST_SKIP() << "no offscreen window here";
    ASSERT_EQ(code, 0);
    std::vector<std::string> logs;
    // Warnings depend on the machine (no audio device): only the game's own lines.
    for (auto& r : readRecord())
        if (r["kind"] == "log" && r["level"] == "info")
            logs.push_back(std::to_string(r["frame"].get<int>()) + " " + r["text"].get<std::string>());
    EXPECT_EQ(logs, (std::vector<std::string>{"11 video SucceedCb", "15 pressed at 100,440"}));
}

TEST_F(RunnerTest, HeadlessRunsWarnThatScreenshotsNeedTheWindow) {
    std::ofstream(dir / "s.txt") << "2 screenshot a.png\n";
    RunnerOptions o;
    o.headless = true;
    o.frames = 3;
    o.dataDir = dir / "data";
    o.script = dir / "s.txt";
    o.screenshot = dir / "b.png";
    eng::LogCapture log;
    EXPECT_EQ(runToyshelf(o, nullptr), 0);
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "script line 1: screenshots need the window mode"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "--screenshot needs the window mode"));
    EXPECT_FALSE(fs::exists(dir / "a.png"));
    EXPECT_FALSE(fs::exists(dir / "b.png"));
}

TEST_F(RunnerTest, FramesARunCannotCountToAreRejectedWithTheLine) {
    for (const char* text : {"2147483647 quit\n", "1 tap 1 1\n2147483647 tap 1 1\n"}) {
        std::ofstream(dir / "s.txt", std::ios::trunc) << text;
        RunnerOptions o;
        o.headless = true;
        o.dataDir = dir / "data";
        o.script = dir / "s.txt";
        testing::internal::CaptureStderr();
        EXPECT_EQ(runToyshelf(o, nullptr), 2) << text;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("2147483647"), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(dir / "data"));
    }
}

TEST_F(RunnerTest, AnUnusableDataFolderIsOneMessageAndExitCodeFour) {
    std::ofstream(dir / "afile") << "mine";
    fs::create_directories(dir / "idfolder" / "device_id");
    struct Case {
        fs::path data;
        const char* says;
    } cases[] = {{dir / "afile", "is not a folder"}, {dir / "idfolder", "device_id is not a file"}};
    for (const auto& c : cases) {
        RunnerOptions o;
        o.headless = true;
        o.frames = 2;
        o.dataDir = c.data;
        testing::internal::CaptureStderr();
        EXPECT_EQ(runToyshelf(o, nullptr), 4);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    EXPECT_EQ(eng::readFile(dir / "afile"), "mine");
    EXPECT_TRUE(fs::is_empty(dir / "idfolder" / "device_id"));
}

TEST_F(RunnerTest, AReadOnlyDataFolderOnTheFirstRunStopsWithoutAnAbort) {
    fs::create_directories(dir / "ro");
    testsupport::ScopedMode mode(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                                 fs::perms::others_exec);
    RunnerOptions o;
    o.headless = true;
    o.frames = 2;
    o.dataDir = dir / "ro";
    testing::internal::CaptureStderr();
    int code = 0;
    {
        testsupport::Unprivileged nobody;
        if (!nobody.ok()) {
            testing::internal::GetCapturedStderr();
            GTEST_SKIP() << "cannot drop the super-user's rights here";
        }
        code = runToyshelf(o, nullptr);
    }
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 4);
    EXPECT_NE(err.find("cannot be written"), std::string::npos) << err;
    EXPECT_TRUE(fs::is_empty(dir / "ro"));
}

TEST_F(RunnerTest, StartUpWarningsReachTheRecordBeforeTheFirstScene) {
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "prefs.json") << "{torn";
    RunnerOptions o;
    o.headless = true;
    o.frames = 2;
    o.dataDir = dir / "data";
    o.record = dir / "r.jsonl";
    EXPECT_EQ(runToyshelf(o, nullptr), 0);
    auto rec = readRecord();
    ASSERT_GE(rec.size(), 2u);
    EXPECT_EQ(rec[0]["kind"], "log");
    EXPECT_EQ(rec[0]["level"], "warning");
    EXPECT_EQ(rec[0]["frame"], 0);
    EXPECT_NE(rec[0]["text"].get<std::string>().find("moved to"), std::string::npos) << rec[0];
    EXPECT_EQ(rec[1]["kind"], "scene");
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.json.damaged"));
}

TEST_F(RunnerTest, WindowModePlaysWithoutSavingWhenTheDataFolderCannotBeUsed) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::ofstream(dir / "afile") << "mine";
    RunnerOptions o;
    o.frames = 3;
    o.width = 360;
    o.height = 640;
    o.sizeGiven = true;
    o.dataDir = dir / "afile";
    o.record = dir / "r.jsonl";
    int code = runToyshelf(o, nullptr);
    ::unsetenv("SDL_VIDEODRIVER");
    if (code == 3) GTEST_SKIP() << "no offscreen window here";
    EXPECT_EQ(code, 0);
    bool warned = false;
    for (auto& r : readRecord())
        if (r["kind"] == "log" && r["level"] == "warning" &&
            r["text"].get<std::string>().find("playing without saving") != std::string::npos)
            warned = true;
    EXPECT_TRUE(warned);
    EXPECT_EQ(eng::readFile(dir / "afile"), "mine");
}
