// The row of sponges.
#include "games/chop_sponge/sponge_manager.h"

#include "engine/core/engine.h"
#include "toolkit/util.h"

// Runs a chop as a chain of delayed steps over a fixed set of sponges. The front sponge's end
// event starts its slide; half a second later it is recoloured and requeued while the row
// advances, and another half second frees the next chop. isChop covers the whole chain, so the
// steps can take the front sponge as the cut one.
SpongeManager::SpongeManager() {
    defineHandler("moveEnd", [this] { moveEnd(); });
    defineHandler("restoreClik", [this] { restoreClick(); });
}

eng::Vec3 SpongeManager::place(int k) { return {0, 0, float(k) * kSpacing + kFrontZ}; }

void SpongeManager::init() {
    for (int i = 0; i < count; ++i) {
        auto sponge = createSponges();
        sponge->transform().setPosition(place(i));
        sponges_.push_back(sponge);
    }
}

eng::Ref<eng::SceneObject> SpongeManager::createSponges() {
    auto obj = engine().instantiate(spongePrefab, spongesParent);
    auto me = self<SpongeManager>();
    obj->getComponent<Sponge>()->addEndEvent([me] {
        if (me) me->chopSpongeEndCb();
    });
    randomColor(obj);
    return obj;
}

void SpongeManager::randomColor(const eng::Ref<eng::SceneObject>& obj) {
    // Without colours the sponge keeps the one it has; drawing from an empty list would break
    // the row in the middle of a chop.
    if (colorInfos.empty()) return;
    int index = Util::getRandomInt(0, static_cast<int>(colorInfos.size()));
    obj->getComponent<Sponge>()->init(colorInfos[static_cast<size_t>(index)].color);
}

void SpongeManager::chopSponge() {
    if (isChop || sponges_.empty()) return;
    isChop = true;
    sponges_.front()->getComponent<Sponge>()->chop();
}

void SpongeManager::chopSpongeEndCb() {
    sponges_.front()->getComponent<Sponge>()->setMoveZ(kCutSlide, cutSlideSpeed);
    invoke("moveEnd", 0.5f);
}

void SpongeManager::moveEnd() {
    auto obj = sponges_.front();
    sponges_.erase(sponges_.begin());
    auto sponge = obj->getComponent<Sponge>();
    sponge->restore();
    // Place count lies one step behind the row's end: with 5 sponges z is 1.214, and moveSponge's
    // shift of -0.27 brings it to 0.944, which is place(4).
    obj->transform().setPosition(place(count));
    randomColor(obj);
    sponges_.push_back(obj);
    moveSponge();
    // isChop is still set here, so a listener that calls chopSponge at once gets no chop.
    if (endEvent.hasListeners()) endEvent.raise();
}

void SpongeManager::moveSponge() {
    for (auto& obj : sponges_) obj->getComponent<Sponge>()->setMoveZ(-kSpacing);
    invoke("restoreClik", 0.5f);
}

void SpongeManager::restoreClick() { isChop = false; }
