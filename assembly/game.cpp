#include "assembly/game.h"

#include "content/content.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/openal/openal_backend.h"
#include "engine/core/log.h"
#include "engine/java/recording_host.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/ui/ui_system.h"
#include "services/host_protocol.h"

namespace assembly {

// None has to exist before the first scene yet: the audio, panel and size managers are made in
// their engine by the scenes that use them. A service every scene needs is added here.
void installServices([[maybe_unused]] eng::Engine& engine) {}

Game::Game(GameSetup setup) {
    engine_ = std::make_unique<eng::Engine>(std::move(setup.config), std::move(setup.platform));
    eng::Engine& engine = *engine_;
    // The build of the game is this engine's work, whatever other engine the process holds.
    eng::Engine::WorkScope work(engine);
    // What the content and the first scene use is made before them; the drawing comes last so
    // the UI collects its list before the overlays join it and the renderer draws it all.
    if (setup.started) setup.started(engine);
    if (setup.deviceSound) eng::AudioSystem::install(engine, eng::makeDeviceAudioBackend(engine));
    std::unique_ptr<eng::java::Bridge> host;
    if (setup.host) host = setup.host(engine);
    else host = std::make_unique<eng::java::RecordingHost>(engine, services::hostProtocol());
    if (host) eng::java::installBridge(engine, std::move(host));
    installServices(engine);
    if (setup.beforeContent) setup.beforeContent(engine);
    if (setup.content) setup.content(engine);
    else content::installAll(engine);
    if (!setup.draws) return;
    eng::installUi(engine);
    if (setup.overlays) setup.overlays(engine);
    renderer_ = &engine.addSystem<eng::GlRenderer>();
    if (!renderer_->ready()) eng::Log::error("the renderer could not start: " + renderer_->error());
}

Game::~Game() = default;

}  // namespace assembly
