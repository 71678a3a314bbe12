// The 3D knife's swing: the component on every knife and the callback on its swing state.
#pragma once

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"

// Drives the bool "isChop" of the animator on its own object. A swing runs from Chop() until
// 0.5 s after the swing state is left; isChop is true all that time.
class Knife : public eng::Component {
public:
    static constexpr const char* kChopParameter = "isChop";

    Knife();

    // A swing is under way (a run-time flag).
    bool isChop = false;

    // Starts a swing, unless one is under way.
    void chop();
    // The swing state was left: lowers "isChop" and takes taps again 0.5 s later.
    void chopEndCB();
    // Sets isChop to false; run as the delayed call "restoreClik".
    void restoreClick();
};

// The knife animator's callback (Cb) on its swing state: vibrates on entering it and ends the
// swing on leaving it, for objects that carry a Knife.
class KnifeCb : public eng::StateBehaviour {
public:
    void onStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info) override;
    void onStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& info) override;
};
