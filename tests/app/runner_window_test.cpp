// The runner's window mode, on SDL's offscreen driver: scripts, the desktop host, the record.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/file_util.h"
#include "tests/app/runner_fixture.h"

using namespace toyshelf;

namespace {

// Asks for a rewarded video at its start and logs how it ended and every press the game gets.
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

// The probe's scene in a 360x640 window on SDL's offscreen driver (a real window platform without
// a display), played by `script` for `frames` frames: the run's exit code.
int runVideoProbe(const std::filesystem::path& dir, const std::string& script, int frames) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto install = [](eng::Engine& engine) {
        engine.registerScene("Video", [] { eng::SceneObject::create("P")->addComponent<VideoProbe>(); });
    };
    std::ofstream(dir / "s.txt") << script;
    RunnerOptions o;
    o.scene = "Video";
    o.frames = frames;
    o.width = 360;
    o.height = 640;
    o.sizeGiven = true;
    o.dataDir = dir / "data";
    o.script = dir / "s.txt";
    o.record = dir / "r.jsonl";
    int code = runToyshelf(o, install);
    ::unsetenv("SDL_VIDEODRIVER");
    return code;
}

// The game's own lines of the record, "FRAME text": warnings depend on the machine (no audio device).
std::vector<std::string> infoLines(const std::vector<nlohmann::json>& record) {
    std::vector<std::string> logs;
    for (auto& r : record)
        if (r["kind"] == "log" && r["level"] == "info")
            logs.push_back(std::to_string(r["frame"].get<int>()) + " " + r["text"].get<std::string>());
    return logs;
}

}  // namespace

TEST_F(RunnerTest, WindowModeRunsScriptsThroughTheDesktopHost) {
    // The first tap lands on the video card; the script answers it; the second tap is the game's.
    int code = runVideoProbe(dir, "5 tap 100 200\n10 video succeed\n15 tap 100 200\n", 20);
    if (code == 3) GTEST_SKIP() << "no offscreen window here";
    ASSERT_EQ(code, 0);
    EXPECT_EQ(infoLines(readRecord()), (std::vector<std::string>{"11 video SucceedCb", "15 pressed at 100,440"}));
}

TEST_F(RunnerTest, WindowModesBackClosesTheVideoCardAsItsCloseButtonWould) {
    // Escape over the card refuses the reward; the next one, with nothing on top, keeps the game.
    int code = runVideoProbe(dir, "5 back\n10 back\n", 15);
    if (code == 3) GTEST_SKIP() << "no offscreen window here";
    ASSERT_EQ(code, 0);
    EXPECT_EQ(infoLines(readRecord()), (std::vector<std::string>{"6 video FailCb"}));
}

// The same kind of folder ends a headless run with code 4. With a window the player can still
// play, so the run goes on, ends with 0 and only warns.
TEST_F(RunnerTest, WindowModePlaysWithoutSavingWhenTheDataFolderCannotBeUsed) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::ofstream(dir / "afile") << "mine";
    RunnerOptions o;
    o.frames = 3;
    o.width = 360;
    o.height = 640;
    o.sizeGiven = true;
    o.dataDir = dir / "afile";
    // The record lies beside the unusable path, not under it, so it can still be written and
    // searched for the warning.
    o.record = dir / "r.jsonl";
    int code = runToyshelf(o, installEmptyMainScene);
    ::unsetenv("SDL_VIDEODRIVER");
    if (code == 3) GTEST_SKIP() << "no offscreen window here";
    EXPECT_EQ(code, 0);
    bool warned = false;
    for (auto& r : readRecord())
        if (r["kind"] == "log" && r["level"] == "warning" &&
            r["text"].get<std::string>().find("playing without saving") != std::string::npos)
            warned = true;
    EXPECT_TRUE(warned);
    // Playing without saving also means that the file in the folder's place keeps its content.
    EXPECT_EQ(eng::readFile(dir / "afile"), "mine");
}
