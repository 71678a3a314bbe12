/*
 * Builds the engine, then adds its systems, content and drawing in one fixed sequence, with the
 * GameSetup callbacks run at set points between them. Game owns the engine; renderer_ only points
 * at a system added to it.
 */
#include "assembly/game.h"

#include "content/content.h"
#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/openal/openal_backend.h"
#include "engine/core/log.h"
#include "engine/java/recording_host.h"
#include "engine/physics/physics.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/ui/ui_system.h"
#include "services/audio_manager.h"
#include "services/host_protocol.h"
#include "shell/save_notice.h"
#include "shell/system_back.h"

namespace assembly {

Game::Game(GameSetup setup) {
    // Config and platform are moved out of setup here, so nothing below may read them from it.
    engine_ = std::make_unique<eng::Engine>(std::move(setup.config), std::move(setup.platform));
    eng::Engine& engine = *engine_;
    // The build of the game is this engine's work, whatever other engine the process holds.
    eng::Engine::WorkScope work(engine);
    // The order of game.h's list: it is the frame order too.
    if (setup.started) setup.started(engine);
    if (setup.deviceSound) eng::AudioSystem::install(engine, eng::makeDeviceAudioBackend(engine));
    else eng::AudioSystem::of(engine);
    std::unique_ptr<eng::java::Bridge> host;
    if (setup.host) host = setup.host(engine);
    else host = std::make_unique<eng::java::RecordingHost>(engine, services::hostProtocol());
    // A setup.host that returns null leaves the engine without a bridge installed here; the
    // recording host stands in only when no callback was given.
    if (host) eng::java::installBridge(engine, std::move(host));
    eng::installUi(engine);
    engine.addSystem<SystemBack>();
    engine.addSystem<SaveNotice>();
    eng::TweenSystem::of(engine);
    eng::AnimatorSystem::of(engine);
    eng::PhysicsSystem::of(engine);
    AudioManager::install(engine);
    if (setup.beforeContent) setup.beforeContent(engine);
    if (setup.content) setup.content(engine);
    else content::installAll(engine);
    // Without drawing, renderer_ stays null and setup.overlays is not called, even if set.
    if (!setup.draws) return;
    if (setup.overlays) setup.overlays(engine);
    renderer_ = &engine.addSystem<eng::GlRenderer>();
    // A renderer that fails to start is only logged: construction still succeeds and renderer()
    // returns non-null.
    if (!renderer_->ready()) eng::Log::error("the renderer could not start: " + renderer_->error());
}

Game::~Game() = default;

}  // namespace assembly
