// Laying out, counting and clearing a board of nails.
#include "games/knock_nails/nail_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "games/knock_nails/nail.h"

namespace {
// The board's face: nails and shadows stand on it.
constexpr float kBoardZ = 2.0f;
}  // namespace

void NailManager::awake() {
    defineHandler("over", [this] { over(); });
}

void NailManager::Init(const std::vector<eng::Vec2>& vector2s) {
    for (const eng::Vec2& p : vector2s) {
        auto nail = CreateNail();
        nail->transform().setPosition({p.x, p.y, kBoardZ});
        auto shadow = CreateShadow();
        shadow->transform().setPosition({p.x, p.y, kBoardZ});
    }
}

eng::Ref<eng::SceneObject> NailManager::CreateNail() {
    auto clone = eng::Engine::get().instantiate(NailPrefab);
    clone->transform().setParent(NailParent, true);
    auto me = self<NailManager>();
    clone->getComponent<Nail>()->AddOverEvent([me] {
        if (me) me->AddNailCount();
    });
    nails.push_back(clone);
    return clone;
}

eng::Ref<eng::SceneObject> NailManager::CreateShadow() {
    auto clone = eng::Engine::get().instantiate(ShadowPrefab);
    clone->transform().setParent(ShadowParent, true);
    return clone;
}

void NailManager::AddNailCount() {
    ++nailCount;
    if (AddScoreEvent.hasListeners()) AddScoreEvent.raise();
    if (nailCount == static_cast<int>(nails.size())) {
        eng::Log::info("所有钉子都敲完啦");
        invoke("over", 0.5f);
    }
}

void NailManager::over() {
    if (AllOverComplete.hasListeners()) AllOverComplete.raise();
}

void NailManager::RemoveAllNail() {
    nailCount = 0;
    for (const auto& n : nails) eng::destroy(n);
    nails.clear();
    for (eng::SceneObject* s : ShadowParent->transform().children()) eng::destroy(s->self());
}
