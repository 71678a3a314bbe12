// One sponge of the row.
#include "games/chop_sponge/sponge.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "services/audio_manager.h"

// Colours a sponge, switches its cut animation and slides it along z. ChopCb turns the end of the
// cut state into endEvent, while setMoveZ() sets a slide that update() carries out.
void Sponge::init(const eng::Color& color) {
    auto renderer = object().getComponentInChildren<eng::SkinnedMeshRenderer>(true);
    renderer->material().setColor(color);
}

void Sponge::chop() {
    auto animator = object().getComponent<eng::Animator>();
    if (!animator->getBool(kChopParameter)) animator->setBool(kChopParameter, true);
}

void Sponge::restore() {
    auto animator = object().getComponent<eng::Animator>();
    if (animator->getBool(kChopParameter)) animator->setBool(kChopParameter, false);
}

void Sponge::chopEndCB() {
    eng::Log::info("ChopEndCB++++++++");
    if (endEvent.hasListeners()) endEvent.raise();
}

void Sponge::setMoveZ(float distance) { setMoveZ(distance, speed); }

void Sponge::setMoveZ(float distance, float unitsPerSecond) {
    // Starts from the present position, so a call in mid-slide drops the rest of the old slide.
    // The x and y read here are written back on each step.
    vec3 = transform().position();
    targetZ_ = vec3.z + distance;
    slideSpeed_ = unitsPerSecond;
}

void Sponge::update() {
    // Once the target is reached, the position is no longer written.
    if (vec3.z <= targetZ_) return;
    vec3.z -= slideSpeed_ * eng::Time::deltaTime();
    // Stops an overshoot: from z 0.1 towards 0, a step of 0.2 gives -0.1, which becomes 0.
    if (vec3.z < targetZ_) vec3.z = targetZ_;
    transform().setPosition(vec3);
}

void ChopCb::onStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    // No two chops sound quite the same.
    if (animator.object().getComponent<Sponge>())
        AudioManager::playEffect("chopSponge", AudioManager::varied(0.05f, 1.0f, 0.1f));
}

void ChopCb::onStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    if (auto sponge = animator.object().getComponent<Sponge>()) sponge->chopEndCB();
}
