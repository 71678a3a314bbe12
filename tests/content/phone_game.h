// The whole game at a phone's size for the screen tests: memory only, with the banner's strip up
// as the hosts report it, as a player sees every scene after the chooser has asked for it.
#pragma once

#include <memory>

#include "assembly/game.h"
#include "engine/core/safe_area.h"
#include "engine/java/host_protocol.h"

namespace content_tests {

// Null `platform`: the engine's fixed-step platform of that size.
inline std::unique_ptr<assembly::Game> phoneGame(eng::Vec2 size, std::unique_ptr<eng::Platform> platform = nullptr) {
    assembly::GameSetup setup;
    setup.config.assetDir = TOYSHELF_ASSET_DIR;
    setup.config.screenSize = size;
    setup.platform = std::move(platform);
    auto game = std::make_unique<assembly::Game>(std::move(setup));
    eng::screenInsets(game->engine()).setBannerHeight(eng::java::bannerHeightFor(size.x));
    return game;
}

}  // namespace content_tests
