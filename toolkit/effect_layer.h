// The effect layer: plays one-shot particle effects at a world position from per-path pools.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/engine_local.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "toolkit/effect_type.h"

namespace eng {
class SceneObject;
}

// The newest layer serves Play. Its object parents every pooled effect; an object is reused as
// soon as its particle system has stopped, so a pool grows to the most effects of its path that
// played at once. Pooled objects live as long as the scene.
class EffectLayer : public eng::Component {
public:
    // The resource loader's text for a missing template, so a missing effect reads like any other.
    static constexpr const char* kPrefabMissing = "加载预制体路径不存在：";
    static constexpr const char* kNoParticleSystem = "播放粒子出现错误：示例的预制体没有ParticleSystem";

    // Plays the template at `url` at world position `pos`. Throws eng::NullReferenceError when
    // the scene has no layer, and the loader's error for a path without a template (the pool is
    // left as it was). A template without a particle system logs kNoParticleSystem once for its
    // clone; that clone is then reused and plays nothing.
    static void play(const std::string& url, const eng::Vec3& pos);

    // The layer serving Play (empty once its scene is gone).
    static eng::Ref<EffectLayer> instance() { return instance_; }
    // The pooled objects of a path, in creation order.
    const std::vector<eng::Ref<eng::SceneObject>>& pool(const std::string& url) { return map[url]; }

protected:
    void awake() override;

private:
    void playHere(const std::string& url, const eng::Vec3& pos);
    eng::Ref<eng::SceneObject> freeObject(const std::string& url);

    static inline eng::EngineLocal<EffectLayer, eng::Ref<EffectLayer>> instance_;
    std::map<std::string, std::vector<eng::Ref<eng::SceneObject>>> map;
};
