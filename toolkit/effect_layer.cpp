// The effect layer's pools and playback.
#include "toolkit/effect_layer.h"

#include "engine/core/engine.h"
#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"

void EffectLayer::awake() { instance_ = self<EffectLayer>(); }

void EffectLayer::play(const std::string& url, const eng::Vec3& pos) { instance_->playHere(url, pos); }

eng::Ref<eng::SceneObject> EffectLayer::freeObject(const std::string& url) {
    auto& list = map[url];
    for (const auto& o : list) {
        // An object destroyed by someone else reads as empty and is passed over.
        if (!o || o->destroying()) continue;
        auto ps = o->getComponent<eng::ParticleSystem>();
        if (!ps || !ps->isPlaying()) return o;
    }
    eng::Template tpl = engine().resources().getTemplate(url);
    if (!tpl) throw eng::Error(std::string(kPrefabMissing) + url);
    auto clone = engine().instantiate(tpl);
    if (!clone->getComponent<eng::ParticleSystem>()) eng::Log::error(kNoParticleSystem);
    clone->transform().setParent(objectRef(), true);
    list.push_back(clone);
    return clone;
}

void EffectLayer::playHere(const std::string& url, const eng::Vec3& pos) {
    auto o = freeObject(url);
    o->transform().setPosition(pos);
    auto ps = o->getComponent<eng::ParticleSystem>();
    if (!ps) return;
    // Child systems (rings, sparkles) restart with the main one.
    for (auto& s : o->getComponentsInChildren<eng::ParticleSystem>(true)) s->play();
}
