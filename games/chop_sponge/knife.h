// The 3D knife's swing: the component on every knife and the callback on its swing state.
#pragma once

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"

// Drives the bool "isChop" of the animator on its own object. A swing runs from Chop() until
// 0.5 s after the swing state is left; isChop is true all that time. A controller may let the
// hover ("Idle") come to a stop in a "Still" state after a while, so that a knife left alone
// costs no drawing; stir() sets it hovering again.
class Knife : public eng::Component {
public:
    static constexpr const char* kChopParameter = "isChop";
    static constexpr const char* kHoverState = "Idle";
    static constexpr const char* kStillState = "Still";

    Knife();

    // A swing is under way (a run-time flag).
    bool isChop = false;

    // Starts a swing, unless one is under way.
    void chop();
    // The swing state was left: lowers "isChop" and takes taps again 0.5 s later.
    void chopEndCB();
    // Sets isChop to false; run as the delayed call "restoreClik".
    void restoreClick();
    // A touch that swings nothing: a knife that has come to a stop hovers again.
    void stir();
};

// The knife animator's callback (Cb) on its swing state: vibrates on entering it and ends the
// swing on leaving it, for objects that carry a Knife.
class KnifeCb : public eng::StateBehaviour {
public:
    void onStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info) override;
    void onStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& info) override;
};
