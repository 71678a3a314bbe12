/*
 * Finds the engine's sound system or creates it on first use; installing a backend takes the same
 * route, so the clip loader is registered either way.
 */
#include "engine/audio/audio_system.h"

namespace eng {

AudioSystem& AudioSystem::of(Engine& engine) {
    if (auto* s = engine.system<AudioSystem>()) return *s;
    installAudioClipLoader(engine.resources());
    return engine.addSystem<AudioSystem>(std::make_unique<RecordingAudioBackend>(engine));
}

AudioSystem& AudioSystem::install(Engine& engine, std::unique_ptr<AudioBackend> backend) {
    AudioSystem& s = of(engine);
    s.setBackend(std::move(backend));
    return s;
}

}  // namespace eng
