/*
 * Turns the host's audio focus reports into pausing and resuming the engine's sound backend. A
 * proxy listener feeds focusChanged(), the platform's pause handler feeds appPaused(), and both
 * store their flag before apply() decides from the two together. A focus change while the app is
 * paused is only remembered, and takes effect at the next appPaused(false).
 */
#include "host_audio.h"

#include <string>
#include <variant>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/java/bridge.h"

namespace toyshelf::android {

std::shared_ptr<HostAudioFocus> HostAudioFocus::listen(eng::Engine& engine, eng::java::Bridge& bridge) {
    auto focus = std::make_shared<HostAudioFocus>(engine);
    // The handler holds a weak reference, so it does not keep the object alive: once the last
    // shared_ptr is gone, a late report is dropped.
    std::weak_ptr<HostAudioFocus> weak = focus;
    auto handler = std::make_shared<eng::java::FunctionHandler>(
        [weak](const std::string& method, const eng::java::Args& args) {
            auto self = weak.lock();
            if (!self || method != "AudioFocusChanged") return;
            const bool* has = args.size() == 1 ? std::get_if<bool>(&args[0]) : nullptr;
            if (!has) {
                eng::Log::warning("the host's audio focus report is not one boolean");
                return;
            }
            self->focusChanged(*has);
        });
    bridge.callStatic("AudioFocus", "SetListener", {bridge.createProxy("IAudioFocusListener", handler)});
    return focus;
}

void HostAudioFocus::focusChanged(bool hasFocus) {
    if (hasFocus == hasFocus_) return;
    hasFocus_ = hasFocus;
    eng::Log::info(hasFocus ? "audio focus regained" : "audio focus lost");
    apply();
}

void HostAudioFocus::appPaused(bool paused) {
    appPaused_ = paused;
    apply();
}

void HostAudioFocus::apply() {
    auto* audio = engine_.system<eng::AudioSystem>();
    if (!audio) return;
    // The platform keeps the sound resting while the app is away; only the foreground is ours.
    if (appPaused_) return;
    if (hasFocus_)
        audio->backend().resumeAll();
    else
        audio->backend().pauseAll();
}

}  // namespace toyshelf::android
