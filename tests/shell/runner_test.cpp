// The launcher run by the headless runner: what its record shows at start and after a tap.
#include "app/runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "assembly/game.h"
#include "content/shell/shell_content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "shell/panel_manager.h"
#include "shell/roll_main_panel.h"

namespace fs = std::filesystem;

namespace {

// Each test runs the launcher against its own temporary folder, then reads back the record it
// wrote there, one JSON object per line, and checks the order of the entries by their index.
class LauncherRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes running side by side, and the tests
        // within one process, out of each other's folders.
        dir = fs::temp_directory_path() / ("toyshelf-shell-run-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        eng::Log::setConsole(false);
    }
    // Runs even when an ASSERT ends the test early, so the console setting, which outlives the
    // fixture, is put back for later tests.
    void TearDown() override {
        eng::Log::setConsole(true);
        fs::remove_all(dir);
    }
    toyshelf::RunnerOptions options(int frames) {
        toyshelf::RunnerOptions o;
        o.headless = true;
        o.scene = "MainScene";
        o.frames = frames;
        o.dataDir = dir / "data";
        o.record = dir / "r.jsonl";
        return o;
    }
    // A missing record gives an empty vector, so a search from 0 returns -1; a malformed line
    // makes the parse throw and fails the test.
    std::vector<nlohmann::json> record() {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "r.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    // Index of the first line after `from` matching `pred`, or -1.
    template <class Pred>
    static int find(const std::vector<nlohmann::json>& rec, int from, Pred pred) {
        for (int i = from; i < static_cast<int>(rec.size()); ++i)
            if (pred(rec[static_cast<size_t>(i)])) return i;
        return -1;
    }
    static auto log(const std::string& text) {
        // The text is captured by copy because the predicate outlives the argument. Checking the
        // kind first means "text" is looked up only on log lines.
        return [text](const nlohmann::json& j) { return j["kind"] == "log" && j["text"] == text; };
    }
    static auto logStarting(const std::string& text) {
        return [text](const nlohmann::json& j) {
            return j["kind"] == "log" && j["text"].get<std::string>().starts_with(text);
        };
    }
    static auto java(const std::string& method) {
        return [method](const nlohmann::json& j) { return j["kind"] == "java" && j["method"] == method; };
    }

    fs::path dir;
};

void withToy(eng::Engine& engine) {
    engine.registerScene("SqueezeBall", [] { eng::SceneObject::create("Toy"); });
    shell_content::install(engine);
}

TEST_F(LauncherRunTest, StartRecordsTheRatingThenTheBanner) {
    ASSERT_EQ(toyshelf::runToyshelf(options(5), shell_content::install), 0);
    auto rec = record();
    // Each search starts at the previous match, so the indexes rise only if the lines were written
    // in this order.
    int cpu = find(rec, 0, logStarting("CPU核心数:"));
    int gpu = find(rec, cpu, logStarting("显存:"));
    int mem = find(rec, gpu, logStarting("内存:"));
    int rating = find(rec, mem, logStarting("当前性能评级为:"));
    ASSERT_GE(cpu, 0);
    ASSERT_GT(gpu, cpu);
    ASSERT_GT(mem, gpu);
    ASSERT_GT(rating, mem);
    std::string text = rec[static_cast<size_t>(rating)]["text"];
    // The arguments must be exactly one string, equal to the whole rating line found in the log.
    int event = find(rec, rating, [&](const nlohmann::json& j) {
        return j["kind"] == "java" && j["method"] == "OnEvent" && j["args"] == nlohmann::json::array({text});
    });
    int banner = find(rec, event, java("ShowBannerAd"));
    EXPECT_GT(event, rating);
    EXPECT_GT(banner, event);
    // Here -1 is the wanted result: no error was logged in the whole run.
    EXPECT_EQ(find(rec, 0, [](const nlohmann::json& j) { return j["kind"] == "log" && j["level"] == "error"; }), -1);
}

TEST_F(LauncherRunTest, TapOnAnOpenEntryAsksForAnInterstitialAndLoadsTheToy) {
    // Where the first card is on a 720x1280 screen, in the script's top-left coordinates.
    eng::Vec2 tap;
    {
        // This game exists only to measure where the card is laid out; the block destroys it
        // before the recorded run builds its own.
        assembly::Game game({.content = withToy});
        eng::Engine& engine = game.engine();
        engine.loadSceneNow("MainScene");
        engine.runFrames(1);
        auto panel = PanelManager::getPanel<RollMainPanel>(PanelsRes::MainPanel);
        auto slot = panel->content->transform().child(0)->getComponent<RollItem>()->infoItems[0];
        eng::Vec2 c = eng::RectTransform::of(*slot)->worldRect().center();
        // World y grows upwards and script y downwards, so on a height of 1280 a centre at y 900
        // becomes 380.
        tap = {c.x, engine.screenSize().y - c.y};
    }
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the run reads it.
    std::ofstream(dir / "s.txt") << "3 tap " << static_cast<int>(tap.x) << " " << static_cast<int>(tap.y) << "\n";
    auto o = options(10);
    o.script = dir / "s.txt";
    ASSERT_EQ(toyshelf::runToyshelf(o, withToy), 0);
    auto rec = record();
    int banner = find(rec, 0, java("ShowBannerAd"));
    int interstitial = find(rec, banner, java("ShowInterstitialAd"));
    int load = find(rec, interstitial,
                    [](const nlohmann::json& j) { return j["kind"] == "scene" && j["name"] == "SqueezeBall"; });
    // Requiring more than 0 also rules out -1, so a missing interstitial fails the next
    // comparison.
    ASSERT_GT(banner, 0);
    EXPECT_GT(interstitial, banner);
    EXPECT_GT(load, interstitial);
}

}  // namespace
