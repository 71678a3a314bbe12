// The row of sponges.
#include "games/chop_sponge/sponge_manager.h"

#include "engine/core/engine.h"
#include "toolkit/util.h"

SpongeManager::SpongeManager() {
    defineHandler("moveEnd", [this] { moveEnd(); });
    defineHandler("restoreClik", [this] { restoreClick(); });
}

eng::Vec3 SpongeManager::Place(int k) { return {0, 0, float(k) * kSpacing + kFrontZ}; }

void SpongeManager::Init() {
    for (int i = 0; i < count; ++i) {
        auto sponge = CreateSponges();
        sponge->transform().setPosition(Place(i));
        Sponges.push_back(sponge);
    }
}

eng::Ref<eng::SceneObject> SpongeManager::CreateSponges() {
    auto obj = eng::Engine::get().instantiate(SpongePrefab, SpongesParent);
    auto me = self<SpongeManager>();
    obj->getComponent<Sponge>()->AddEndEvent([me] {
        if (me) me->ChopSpongeEndCb();
    });
    randomColor(obj);
    return obj;
}

void SpongeManager::randomColor(const eng::Ref<eng::SceneObject>& obj) {
    // Without colours the sponge keeps the one it has; drawing from an empty list would break
    // the row in the middle of a chop.
    if (colorInfos.empty()) return;
    int index = Util::GetRandomInt(0, static_cast<int>(colorInfos.size()));
    obj->getComponent<Sponge>()->Init(colorInfos[static_cast<size_t>(index)].color);
}

void SpongeManager::ChopSponge() {
    if (IsChop || Sponges.empty()) return;
    IsChop = true;
    Sponges.front()->getComponent<Sponge>()->Chop();
}

void SpongeManager::ChopSpongeEndCb() {
    Sponges.front()->getComponent<Sponge>()->SetMoveZ(kCutSlide);
    invoke("moveEnd", 0.5f);
}

void SpongeManager::moveEnd() {
    auto obj = Sponges.front();
    Sponges.erase(Sponges.begin());
    auto sponge = obj->getComponent<Sponge>();
    sponge->Restore();
    obj->transform().setPosition(Place(count));
    randomColor(obj);
    Sponges.push_back(obj);
    moveSponge();
    if (EndEvent.hasListeners()) EndEvent.raise();
}

void SpongeManager::moveSponge() {
    for (auto& obj : Sponges) obj->getComponent<Sponge>()->SetMoveZ(-kSpacing);
    invoke("restoreClik", 0.5f);
}

void SpongeManager::restoreClick() { IsChop = false; }
