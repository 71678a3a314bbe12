// The 3D knife's swing.
#include "games/chop_sponge/knife.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "services/vibrate.h"

// Runs a knife's swing through its animator: chop() raises a bool parameter, KnifeCb notices the
// swing state ending and calls chopEndCB(), which lowers the parameter and frees the knife after a
// delay.
Knife::Knife() {
    // The name must match the one chopEndCB() passes to invoke(), letter for letter.
    defineHandler("restoreClik", [this] { restoreClick(); });
}

void Knife::chop() {
    if (isChop) return;
    isChop = true;
    auto animator = object().getComponent<eng::Animator>();
    if (!animator->getBool(kChopParameter)) animator->setBool(kChopParameter, true);
}

void Knife::chopEndCB() {
    auto animator = object().getComponent<eng::Animator>();
    // Leaving the state with the parameter already low schedules no second release.
    if (!animator->getBool(kChopParameter)) return;
    animator->setBool(kChopParameter, false);
    invoke("restoreClik", 0.5f);
}

void Knife::restoreClick() { isChop = false; }

void Knife::stir() {
    auto animator = object().getComponent<eng::Animator>();
    // Only a resting knife is switched, so a swing under way is not cut short.
    if (animator && animator->isInState(kStillState)) animator->play(kHoverState);
}

void KnifeCb::onStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    if (!animator.object().getComponent<Knife>()) return;
    eng::Log::info("震动");
    Vibrate::play(100);
}

void KnifeCb::onStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    if (auto knife = animator.object().getComponent<Knife>()) knife->chopEndCB();
}
