// Background music and sound effects on the current scene's camera, gated by two persisted switches.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

// Every sound is the clip at "audio/<name>". State belongs to the running engine; the sources live
// on the bound scene's objects and die with it. Requests while unbound (before Init, or after the
// bound scene is gone) log "AudioManager未初始化" and play nothing.
class AudioManager {
public:
    // Called when an effect has had time to finish (its whole seconds).
    using CompleteCallBack = std::function<void()>;

    // How one effect play sounds: its pitch (1 as recorded; higher is higher and shorter) and its
    // gain (times the volume), so that a sound heard a hundred times is never quite the same.
    struct Tone {
        float pitch = 1.0f;
        float gain = 1.0f;
    };
    // `pitch` moved up or down at random by up to `spread` of itself (0.04: 4 %), and a gain up to
    // `gainSpread` under full. The draws come from the manager's own generator, seeded from the
    // engine's seed, so sounds never shift the game's own random numbers.
    static Tone varied(float spread, float pitch = 1.0f, float gainSpread = 0.0f);

    // Makes the engine's manager state; the assembly does it once, in the frame order.
    static void install(eng::Engine& engine);

    // Binds to this scene's camera (any component: the camera's) and adds the effect source to
    // its object. Forgets the music of the previous scene.
    static void init(const eng::Ref<eng::Component>& camera);
    // The same with the camera's scene object.
    static void init(const eng::Ref<eng::SceneObject>& cameraObject);

    // The music switch, on until written. Writing false stops every registered music, true plays
    // each from its beginning; then the value is stored.
    static bool onBgm();
    static void onBgm(bool value);
    // The effect switch, on until written; writing only stores it.
    static bool onEffect();
    static void onEffect(bool value);

    // Plays music `name` in a loop; nothing (and nothing registered) while the music switch is off.
    static void playBgm(const std::string& name, float volume = 1.0f);
    // Pause or resume registered music; "没有此bgm" in the log for a name not registered.
    static void pauseBgm(const std::string& name);
    static void unPauseBgm(const std::string& name);

    // Plays effect `name` once on `obj` (adding a source to it if it has none), over what already
    // sounds there. `completeCallBack` comes after the clip's length cut to whole seconds, so at
    // once, before this returns, for clips under a second or missing. Nothing, and no callback,
    // while the effect switch is off.
    static void playEffect(const eng::Ref<eng::SceneObject>& obj, const std::string& name, float volume,
                           CompleteCallBack completeCallBack);
    // The same on the camera's object.
    static void playEffect(const std::string& name, float volume, CompleteCallBack completeCallBack);
    static void playEffect(const std::string& name, CompleteCallBack completeCallBack = {});
    // On the camera's object, in `tone`.
    static void playEffect(const std::string& name, const Tone& tone, CompleteCallBack completeCallBack = {});

private:
    static void playEffect(const eng::Ref<eng::SceneObject>& obj, const std::string& name, float volume, float pitch,
                           CompleteCallBack completeCallBack);
    static std::string bgmKey();
    static std::string effectKey();
};
