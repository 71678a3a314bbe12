// toyshelf in a browser: the window runner's game on the page's canvas, driven by the page's
// animation frames. Everything lives for the life of the page.
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>

#include "app/host_overlay.h"
#include "app/web/page_density.h"
#include "app/web/page_host.h"
#include "app/web/page_pictures.h"
#include "app/web/page_record.h"
#include "assembly/game.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/web/web_platform.h"
#include "services/host_protocol.h"

namespace {

struct WebGame {
    eng::WebPlatform* platform = nullptr;
    std::unique_ptr<assembly::Game> game;
    std::unique_ptr<toyshelf::PageRecord> record;
    toyshelf::PageDensity density;
    toyshelf::PagePictures pictures;
    int frames = 0;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

bool start(WebGame& game) {
    eng::SdlWindowOptions options;
    // The page sizes the canvas; this is only the size before its style applies. The browser
    // paces frames itself, so no swap interval is asked for.
    options.width = 360;
    options.height = 640;
    options.vsync = false;
    // The page draws the canvas at the capped density itself (PageDensity).
    options.capDensity = false;
    std::string error;
    auto window = eng::SdlPlatform::create(options, error);
    if (!window) {
        std::fprintf(stderr, "toyshelf: cannot draw on the page: %s\n", error.c_str());
        return false;
    }
    eng::SdlPlatform& sdl = *window;
    auto platform = std::make_unique<eng::WebPlatform>(std::move(window));
    game.platform = platform.get();

    toyshelf::PageHost* pageHost = nullptr;
    assembly::GameSetup setup;
    setup.config.dataDir = eng::WebPlatform::kDataDir;
    setup.config.assetDir = "/assets";
    setup.config.randomSeed = std::random_device{}();
    setup.platform = std::move(platform);
    setup.started = [&](eng::Engine& engine) {
        sdl.describeGraphics(engine.device());
        game.record = std::make_unique<toyshelf::PageRecord>(engine);
    };
    setup.deviceSound = true;
    setup.host = [&](eng::Engine& engine) {
        auto host = std::make_unique<toyshelf::PageHost>(engine, services::hostProtocol(), eng::java::VideoMode::Ask);
        pageHost = host.get();
        return host;
    };
    setup.draws = true;
    setup.overlays = [&](eng::Engine& engine) { engine.addSystem<toyshelf::HostOverlay>(*pageHost); };
    game.game = std::make_unique<assembly::Game>(std::move(setup));
    eng::Engine& engine = game.game->engine();
    toyshelf::PageHost& host = *pageHost;
    sdl.setPointerFilter([&host](const eng::PointerEvent& e) { return host.handlePointer(e); });
    sdl.setVibrateHandler([&host] { host.shake(eng::WebPlatform::kDefaultVibrationMs); });
    game.platform->watchVisibility(engine);
    game.platform->watchContext();

    engine.loadSceneNow("MainScene");
    return true;
}

void frame(WebGame& game) {
    if (game.platform->paused()) return;
    eng::Engine& engine = game.game->engine();
    const int presented = game.platform->window().framesPresented();
    engine.step();
    game.density.frame(engine, game.platform->window().framesPresented() != presented);
    game.pictures.frame(engine);
    if (game.frames++ == 0) {
        eng::webFirstFrame();
        auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - game.started);
        std::fprintf(stderr, "toyshelf: first frame presented %lld ms after start\n",
                     static_cast<long long>(ms.count()));
    }
    game.platform->restIfIdle(engine);
}

}  // namespace

int main() {
    // Never freed: the page's frames run it until the tab closes.
    auto* game = new WebGame();
    if (!start(*game)) return 1;
    game->platform->runFrames([game] { frame(*game); });
    return 0;
}
