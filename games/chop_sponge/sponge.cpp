// One sponge of the row.
#include "games/chop_sponge/sponge.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "services/audio_manager.h"

void Sponge::Init(const eng::Color& color) {
    auto renderer = object().getComponentInChildren<eng::SkinnedMeshRenderer>(true);
    renderer->material().setColor(color);
}

void Sponge::Chop() {
    auto animator = object().getComponent<eng::Animator>();
    if (!animator->getBool(kChopParameter)) animator->setBool(kChopParameter, true);
}

void Sponge::Restore() {
    auto animator = object().getComponent<eng::Animator>();
    if (animator->getBool(kChopParameter)) animator->setBool(kChopParameter, false);
}

void Sponge::ChopEndCB() {
    eng::Log::info("ChopEndCB++++++++");
    if (EndEvent.hasListeners()) EndEvent.raise();
}

void Sponge::SetMoveZ(float distance) {
    vec3 = transform().position();
    targetZ = vec3.z + distance;
}

void Sponge::update() {
    if (vec3.z <= targetZ) return;
    vec3.z -= speed * eng::Time::deltaTime();
    if (vec3.z < targetZ) vec3.z = targetZ;
    transform().setPosition(vec3);
}

void ChopCb::onStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    // No two chops sound quite the same.
    if (animator.object().getComponent<Sponge>())
        AudioManager::PlayEffect("chopSponge", AudioManager::Varied(0.05f, 1.0f, 0.1f));
}

void ChopCb::onStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    if (auto sponge = animator.object().getComponent<Sponge>()) sponge->ChopEndCB();
}
