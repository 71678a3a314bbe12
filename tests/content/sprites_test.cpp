// Every picture the content names is in the generated media: each scene is built and run over
// the real asset folder, the chooser with all its rows, and no lookup may come back empty.
#include <gtest/gtest.h>

#include "assembly/game.h"
#include "content/shell/ui_kit.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "shell/panel_manager.h"

namespace {

// Builds the whole game on the real asset folder and finds absent pictures through the log: a
// failed lookup returns null and logs an error, so the tests capture the log while scenes run and
// filter it.
class ContentSprites : public ::testing::Test {
protected:
    void SetUp() override { eng::Log::setConsole(false); }
    void TearDown() override { eng::Log::setConsole(true); }

    static std::unique_ptr<assembly::Game> makeGame() {
        eng::EngineConfig config;
        config.assetDir = TOYSHELF_ASSET_DIR;
        return std::make_unique<assembly::Game>(assembly::GameSetup{.config = config});
    }

    static std::vector<std::string> missing(const eng::LogCapture& log) {
        std::vector<std::string> out;
        // rfind with position 0 matches only at the start of the text, so other errors are ignored
        // here.
        for (const auto& line : log.lines())
            if (line.level == eng::LogLevel::Error && line.text.rfind("missing sprite ", 0) == 0) out.push_back(line.text);
        return out;
    }
};

}  // namespace

TEST_F(ContentSprites, TheMediaAreThere) {
    auto game = makeGame();
    eng::Engine* engine = &game->engine();
    ASSERT_TRUE(shell_content::ui::mediaPresent(*engine)) << "no media in " << TOYSHELF_ASSET_DIR;
}

TEST_F(ContentSprites, EverySceneFindsEveryPictureItNames) {
    auto game = makeGame();
    eng::Engine* engine = &game->engine();
    for (const auto& scene : engine->sceneNames()) {
        SCOPED_TRACE(scene);
        // This static outlives a scene, so it is cleared before the next one loads.
        PanelManager::current.reset();
        // Made before the load, to catch lookups during building, and anew for each scene, so that
        // a miss is reported under its own scene.
        eng::LogCapture log;
        engine->loadSceneNow(scene);
        engine->runFrames(10);
        EXPECT_EQ(missing(log), std::vector<std::string>{});
    }
}

// Pins the wording that missing() filters on; if the message changed, the scene test would pass
// with pictures absent.
TEST_F(ContentSprites, AMissingPictureIsAnErrorNamingIt) {
    auto game = makeGame();
    eng::Engine* engine = &game->engine();
    engine->loadSceneNow("MainScene");
    eng::LogCapture log;
    EXPECT_EQ(shell_content::ui::sprite("Sprites/no_such_picture"), nullptr);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "missing sprite Sprites/no_such_picture"));
}
