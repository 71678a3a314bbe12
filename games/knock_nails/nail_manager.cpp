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
    // addNailCount calls this by name after its delay, so the two texts must agree.
    defineHandler("over", [this] { over(); });
}

void NailManager::init(const std::vector<eng::Vec2>& vector2s) {
    for (const eng::Vec2& p : vector2s) {
        auto nail = createNail();
        nail->transform().setPosition({p.x, p.y, kBoardZ});
        auto shadow = createShadow();
        shadow->transform().setPosition({p.x, p.y, kBoardZ});
    }
}

eng::Ref<eng::SceneObject> NailManager::createNail() {
    auto clone = engine().instantiate(nailPrefab);
    clone->transform().setParent(nailParent, true);
    auto me = self<NailManager>();
    clone->getComponent<Nail>()->addOverEvent([me] {
        if (me) me->addNailCount();
    });
    // The list's size is the number of finished nails the board needs, so each nail has to be in
    // it.
    nails_.push_back(clone);
    return clone;
}

eng::Ref<eng::SceneObject> NailManager::createShadow() {
    auto clone = engine().instantiate(shadowPrefab);
    clone->transform().setParent(shadowParent, true);
    return clone;
}

void NailManager::addNailCount() {
    ++nailCount_;
    // Raised before the completion test, so the last nail is scored before the board is reported
    // done.
    if (addScoreEvent.hasListeners()) addScoreEvent.raise();
    // Equality holds once per board: with 5 nails, on the fifth call.
    if (nailCount_ == static_cast<int>(nails_.size())) {
        eng::Log::info("所有钉子都敲完啦");
        invoke("over", 0.5f);
    }
}

void NailManager::over() {
    if (allOverComplete.hasListeners()) allOverComplete.raise();
}

void NailManager::removeAllNail() {
    // Left at 5, the count would begin the next board of 5 nails at 6 and never meet its size.
    nailCount_ = 0;
    for (const auto& n : nails_) eng::destroy(n);
    nails_.clear();
    // Shadows are kept in no list, so they are found as the children of their parent.
    for (eng::SceneObject* s : shadowParent->transform().children()) eng::destroy(s->self());
}
