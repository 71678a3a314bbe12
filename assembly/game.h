// The one place that assembles the game: an engine with its platform, sound, host layer, game
// services, content and drawing, made in the one order that works, and owned until it goes.
// The runner (headless and window), the web and Android mains, the test fixture and the
// benchmarks all start the game through it; a new per-engine service is added here once.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/engine.h"
#include "engine/java/bridge.h"

namespace eng {
class GlRenderer;
}

namespace assembly {

struct GameSetup {
    eng::EngineConfig config;
    // Null: the engine's fixed-step platform of the config's frame time and screen size.
    std::unique_ptr<eng::Platform> platform;
    // Runs first, on the bare engine: what must hear the start (a record of warnings at frame 0),
    // facts the platform adds to the device.
    std::function<void(eng::Engine&)> started;
    // Sound through the device (OpenAL); otherwise sounds are only recorded.
    bool deviceSound = false;
    // The app's host layer. Null: a recording host that answers rewarded videos with success.
    std::function<std::unique_ptr<eng::java::Bridge>(eng::Engine&)> host;
    // Just before the content: assets a test registers in place of files.
    std::function<void(eng::Engine&)> beforeContent;
    // Registers scenes and templates. Null: every scene of the game.
    std::function<void(eng::Engine&)> content;
    // The UI pass and the GL renderer; `overlays` adds the systems
    // drawn over the UI and under the renderer (the host's cards).
    bool draws = false;
    std::function<void(eng::Engine&)> overlays;
};

// The game's engine and what it owns. Nothing of it is reachable once it is gone.
class Game {
public:
    explicit Game(GameSetup setup);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    eng::Engine& engine() { return *engine_; }
    // Null when the game does not draw.
    eng::GlRenderer* renderer() { return renderer_; }

private:
    std::unique_ptr<eng::Engine> engine_;
    eng::GlRenderer* renderer_ = nullptr;
};

// The game's own per-engine services, made up front so that every scene finds them.
void installServices(eng::Engine& engine);

}  // namespace assembly
