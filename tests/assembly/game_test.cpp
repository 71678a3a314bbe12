// The game as the assembly makes it, and two of them in one process: each keeps its own services
// and scenes, and either may go first without leaving the other anything that points at it.
#include "assembly/game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/journal.h"
#include "engine/core/log.h"
#include "engine/java/recording_host.h"
#include "games/all_toys.h"
#include "shell/main_scene.h"
#include "shell/panel_manager.h"
#include "tests/support/test_folder.h"

namespace {

std::unique_ptr<assembly::Game> makeGame(const std::filesystem::path& dataDir) {
    assembly::GameSetup setup;
    setup.config.dataDir = dataDir;
    setup.config.assetDir = dataDir.parent_path() / "assets";
    return std::make_unique<assembly::Game>(std::move(setup));
}

// A tap in the middle of the screen, then a few frames.
void tapAndRun(eng::Engine& e) {
    eng::Vec2 c = e.screenSize() * 0.5f;
    e.input().queue({eng::PointerEvent::Type::Down, c});
    e.step();
    e.input().queue({eng::PointerEvent::Type::Up, c});
    e.runFrames(30);
}

class AssembledGame : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.emplace("assembly");
        std::filesystem::copy(TOYSHELF_DATA_DIR, folder_->root() / "assets" / "data",
                              std::filesystem::copy_options::recursive);
        eng::Log::setConsole(false);
    }
    void TearDown() override { eng::Log::setConsole(true); }
    std::filesystem::path data(const std::string& name) { return folder_->root() / name; }
    std::optional<testsupport::TestFolder> folder_;
};

}  // namespace

TEST_F(AssembledGame, HasItsHostEveryToyAndNoDrawingWhenAskedForNone) {
    auto game = makeGame(data("one"));
    eng::Engine& e = game->engine();
    EXPECT_NE(dynamic_cast<eng::java::RecordingHost*>(&eng::java::bridge(e)), nullptr);
    EXPECT_TRUE(e.hasScene(MainScene::kSceneName));
    for (const ToyManifest* toy : toys::kAll) EXPECT_TRUE(e.hasScene(toy->sceneName)) << toy->sceneName;
    EXPECT_EQ(game->renderer(), nullptr);
}

// The frame order as the engine runs it: a change to the assembly's order shows here.
TEST_F(AssembledGame, RunsEverySystemInTheOrderItMadeThemAndAddsNoneWhilePlaying) {
    using Names = std::vector<std::string>;
    auto game = makeGame(data("order"));
    eng::Engine& e = game->engine();
    const Names made{"audio",   "bridge",    "ui",      "system back",  "save notice",
                     "tweens",  "animators", "physics", "audio manager"};
    EXPECT_EQ(e.systemNames(), made);
    EXPECT_EQ(e.systemsIn(eng::System::kInput), (Names{"ui", "system back"}));
    EXPECT_EQ(e.systemsIn(eng::System::kFixedStep), (Names{"physics"}));
    EXPECT_EQ(e.systemsIn(eng::System::kUpdate), (Names{"audio", "ui", "save notice", "tweens", "animators"}));
    EXPECT_EQ(e.systemsIn(eng::System::kRender), (Names{"ui"}));
    EXPECT_EQ(e.systemsIn(eng::System::kSceneChange), (Names{"ui", "tweens", "physics"}));

    // Nothing joins by being used first: every scene played leaves the list as it was made.
    for (const auto& scene : e.sceneNames()) {
        SCOPED_TRACE(scene);
        e.loadSceneNow(scene);
        tapAndRun(e);
        EXPECT_EQ(e.systemNames(), made);
    }
}

TEST_F(AssembledGame, TwoGamesShareNothingAndEitherMayGoFirst) {
    for (bool chooserGoesFirst : {true, false}) {
        SCOPED_TRACE(chooserGoesFirst ? "the chooser's game goes first" : "the toy's game goes first");
        auto chooser = makeGame(data(chooserGoesFirst ? "a1" : "a2"));
        auto toy = makeGame(data(chooserGoesFirst ? "b1" : "b2"));
        // Both play every toy, turn about, so each makes its own models while the other's live.
        for (const ToyManifest* each : toys::kAll) {
            SCOPED_TRACE(each->sceneName);
            chooser->engine().loadSceneNow(each->sceneName);
            tapAndRun(chooser->engine());
            toy->engine().loadSceneNow(each->sceneName);
            tapAndRun(toy->engine());
        }
        chooser->engine().loadSceneNow(MainScene::kSceneName);
        toy->engine().loadSceneNow(toys::kAll[0]->sceneName);
        tapAndRun(chooser->engine());
        tapAndRun(toy->engine());

        // Each engine's panel manager is its own.
        std::shared_ptr<PanelManager> chooserPanels, toyPanels;
        {
            eng::Engine::WorkScope work(chooser->engine());
            chooserPanels = PanelManager::current.get();
        }
        {
            eng::Engine::WorkScope work(toy->engine());
            toyPanels = PanelManager::current.get();
        }
        EXPECT_NE(chooserPanels, toyPanels);
        chooserPanels.reset();
        toyPanels.reset();

        std::unique_ptr<assembly::Game>& gone = chooserGoesFirst ? chooser : toy;
        std::unique_ptr<assembly::Game>& stays = chooserGoesFirst ? toy : chooser;
        gone.reset();

        // The one left plays on: taps, scene changes and saves reach only its own parts.
        {
            eng::Engine& e = stays->engine();
            eng::LogCapture log;
            eng::JournalCapture journal(e.journal());
            tapAndRun(e);
            for (const ToyManifest* each : toys::kAll) {
                e.loadScene(each->sceneName);
                e.runFrames(2);
                tapAndRun(e);
            }
            EXPECT_EQ(journal.ofKind("scene").size(), std::size(toys::kAll));
            for (const auto& line : log.lines()) EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
        }
        stays.reset();
        EXPECT_EQ(eng::Engine::current(), nullptr);
    }
}
