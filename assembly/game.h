// The one place that assembles the game: an engine with its platform, sound, host layer, game
// services, content and drawing, made in the one order that works, and owned until it goes.
// The runner (headless and window), the web and Android mains, the test fixture and the
// benchmarks all start the game through it.
//
// Every system is made here, up front, in this order, which is also the order they run in each
// frame phase (engine/core/engine.h); none joins a frame later by being used first:
//   1. what the platform adds to the bare engine (GameSetup::started)
//   2. audio        the sound backend (the device's, or a recording one), advanced each frame
//   3. bridge       the app's host layer
//   4. ui           pointer routing, layout and the UI draw list
//   5. system back  Escape, the browser's back, Android's back key
//   6. save notice  the strip shown while progress is not being saved
//   7. tweens
//   8. animators
//   9. physics      stepped in the fixed steps
//  10. audio manager  the game's music and effects state
//  then the content, and when the game draws: the host's overlays (GameSetup::overlays) and the
//  GL renderer, last, so it draws what the UI and the overlays collected.
// A new per-engine system or service is added to this list and to Game::Game, once.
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
    // The GL renderer; `overlays` adds the systems drawn over the UI and
    // under the renderer (the host's cards).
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

}  // namespace assembly
