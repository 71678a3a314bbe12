// Music sources registered by name on the camera's object; effects as one-shots with a delayed callback.
#include "services/audio_manager.h"

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "storage/loader.h"
#include "storage/pref_keys.h"
#include "storage/simple_storage.h"

namespace {

constexpr const char* kNotInitialised = "AudioManager未初始化";

// The manager's state for one engine run: a fresh engine starts unbound.
struct AudioManagerState : eng::System {
    // The XOR keeps this sequence apart from that of a generator seeded with randomSeed itself,
    // yet the same randomSeed still gives the same run of variations.
    explicit AudioManagerState(eng::Engine& engine) : variation{engine.config().randomSeed ^ 0x70697463u} {}
    // Keyed by the bare name, without "audio/". playBgm adds entries and bindCamera empties the
    // map, so a source whose scene is gone can stay listed as an empty reference.
    std::map<std::string, eng::Ref<eng::AudioSource>> bgmList;
    eng::Ref<eng::AudioSource> effectSource;
    eng::Ref<eng::SceneObject> defaultObj;
    eng::Ref<eng::Component> camera;
    // Bound through the object alone: the object stands for the camera.
    bool boundToObject = false;
    // Pitch and gain variation; apart from the game's generator so sounds never shift its draws.
    eng::Random variation;

    // Bound through a component, the manager counts as unbound once that component is gone, even
    // if its object lives on.
    bool cameraMissing() const { return boundToObject ? !defaultObj : !camera; }
    std::string_view name() const override { return "audio manager"; }
    unsigned phases() const override { return 0; }
};

AudioManagerState& state(eng::Engine& engine) {
    // Created on first use, so callers work without install(); calling install() early only
    // settles when the system is added.
    if (auto* s = engine.system<AudioManagerState>()) return *s;
    return engine.addSystem<AudioManagerState>(engine);
}

AudioManagerState& state() { return state(eng::Engine::get()); }

void bindCamera(const eng::Ref<eng::Component>& camera, const eng::Ref<eng::SceneObject>& object, bool boundToObject) {
    // The engine comes from the object, not from Engine::get(), so the object must not be empty
    // here.
    auto& engine = object->engine();
    auto& s = state(engine);
    // Sources of the previous scene died with its camera.
    s.bgmList.clear();
    s.camera = camera;
    s.boundToObject = boundToObject;
    s.defaultObj = object;
    // Makes sure clips can be loaded from files before the first source plays.
    eng::AudioSystem::of(engine);
    s.effectSource = object->addComponent<eng::AudioSource>();
}

std::shared_ptr<eng::AudioClip> loadClip(const std::string& path) { return Loader::AudioClip<eng::AudioClip>(path); }

}  // namespace

void AudioManager::install(eng::Engine& engine) { state(engine); }

std::string AudioManager::bgmKey() { return storage::PrefKeys::bgm; }
std::string AudioManager::effectKey() { return storage::PrefKeys::Effect; }

void AudioManager::init(const eng::Ref<eng::Component>& camera) { bindCamera(camera, camera->objectRef(), false); }

void AudioManager::init(const eng::Ref<eng::SceneObject>& cameraObject) { bindCamera({}, cameraObject, true); }

bool AudioManager::onBgm() { return storage::SimpleStorage::loadBool(bgmKey()); }

// Acts on registered music only: a name requested while the switch was off was never registered,
// so writing true does not start it.
void AudioManager::onBgm(bool value) {
    for (auto& [name, source] : state().bgmList) {
        // Sources of a scene that is gone count as none.
        if (!source) continue;
        if (value)
            source->play();
        else
            source->stop();
    }
    storage::SimpleStorage::save(bgmKey(), value);
}

bool AudioManager::onEffect() { return storage::SimpleStorage::loadBool(effectKey()); }

void AudioManager::onEffect(bool value) { storage::SimpleStorage::save(effectKey(), value); }

void AudioManager::playBgm(const std::string& name, float volume) {
    auto& s = state();
    // Checked before the switch, so an unbound call logs the error even with music off.
    if (s.cameraMissing()) {
        eng::Log::error(kNotInitialised);
        return;
    }
    if (!onBgm()) return;
    auto clip = loadClip("audio/" + name);
    auto it = s.bgmList.find(name);
    // One source per name: repeating a name reuses its source with the new clip and volume, while
    // a second name gets its own source and plays alongside the first.
    if (it == s.bgmList.end()) it = s.bgmList.emplace(name, s.defaultObj->addComponent<eng::AudioSource>()).first;
    eng::AudioSource& source = *it->second;
    source.loop = true;
    source.clip = clip;
    source.setVolume(volume);
    source.play();
}

void AudioManager::pauseBgm(const std::string& name) {
    auto& s = state();
    auto it = s.bgmList.find(name);
    if (it == s.bgmList.end()) {
        eng::Log::error("没有此bgm");
        return;
    }
    it->second->pause();
}

void AudioManager::unPauseBgm(const std::string& name) {
    auto& s = state();
    auto it = s.bgmList.find(name);
    if (it == s.bgmList.end()) {
        eng::Log::error("没有此bgm");
        return;
    }
    it->second->unPause();
}

// For example, varied(0.04, 2, 0.1) gives a pitch from 1.92 to 2.08 and a gain from 0.9 to 1.
// Pitch is drawn before gain; swapping the two would change the results for a given seed.
AudioManager::Tone AudioManager::varied(float spread, float pitch, float gainSpread) {
    auto& random = state().variation;
    Tone tone;
    tone.pitch = pitch * (1.0f + random.range(-spread, spread));
    tone.gain = 1.0f - random.range(0.0f, gainSpread);
    return tone;
}

void AudioManager::playEffect(const eng::Ref<eng::SceneObject>& obj, const std::string& name, float volume,
                              CompleteCallBack completeCallBack) {
    playEffect(obj, name, volume, 1.0f, std::move(completeCallBack));
}

// The other overloads all end here. Pitch does not enter the delay: a 4.5 s clip at pitch 2 still
// waits 4000 ms.
void AudioManager::playEffect(const eng::Ref<eng::SceneObject>& obj, const std::string& name, float volume, float pitch,
                              CompleteCallBack completeCallBack) {
    auto& s = state();
    // Tested whatever `obj` is, and before `obj` is used: the overloads that pass defaultObj hand
    // over an empty reference while unbound.
    if (!s.effectSource) {
        eng::Log::error(kNotInitialised);
        return;
    }
    bool on = onEffect();
    eng::Log::info(std::string("OnEffect:") + (on ? "True" : "False"));
    if (!on) return;

    std::string path = "audio/" + name;
    auto clip = loadClip(path);
    eng::Log::info(path);
    // Whole seconds only: a 2.9 s clip waits 2000 ms, anything under a second not at all.
    int ms = clip ? static_cast<int>(std::trunc(clip->length())) * 1000 : 0;

    eng::Ref<eng::AudioSource> source;
    // The camera's object also carries the music sources, so getComponent there could return one
    // of those instead of the effect source.
    if (obj == s.defaultObj) {
        source = s.effectSource;
    } else {
        source = obj->getComponent<eng::AudioSource>();
        // The added source stays on the object, and later effects there find it again.
        if (!source) source = obj->addComponent<eng::AudioSource>();
    }
    source->playOneShot(clip, volume, pitch);

    // No owner: the callback comes even when the scene was unloaded meanwhile.
    eng::Engine::get().wait(ms, [cb = std::move(completeCallBack)] {
        // The callback may be left out, and calling an empty std::function would throw.
        if (cb) eng::Engine::guard("PlayEffect callback", cb);
    });
}

void AudioManager::playEffect(const std::string& name, float volume, CompleteCallBack completeCallBack) {
    playEffect(state().defaultObj, name, volume, std::move(completeCallBack));
}

void AudioManager::playEffect(const std::string& name, CompleteCallBack completeCallBack) {
    playEffect(name, 1.0f, std::move(completeCallBack));
}

void AudioManager::playEffect(const std::string& name, const Tone& tone, CompleteCallBack completeCallBack) {
    // Tone lists pitch first, but the call takes gain in the volume place and then pitch; both are
    // floats, so a swap would compile unnoticed.
    playEffect(state().defaultObj, name, tone.gain, tone.pitch, std::move(completeCallBack));
}
