// One 3D hammer skin: plays its strike and takes no new one until the strike reports back.
#pragma once

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

// Sits on each hammer skin's root, beside its Animator (bool "isKnock", state "Down"). The
// clip of "Down" calls the handler "KnockCB" when the strike is over.
class Hammer : public eng::Component {
public:
    // A strike is under way.
    bool isKnock = false;

    // Starts a strike unless one is under way.
    void knock();
    // The end of a strike (an animation event).
    void knockCB();
    // Moves the hammer to a world position.
    void setPosition(const eng::Vec3& pos);

protected:
    void awake() override;

private:
    void restoreClick();

    eng::Ref<eng::Animator> animator;
};

// The behaviour of the hammer's "Down" state; it has nothing to do on enter or exit.
class HammerCb : public eng::StateBehaviour {
public:
    void onStateEnter(eng::Animator&, const eng::AnimatorStateInfo&) override {}
    void onStateExit(eng::Animator&, const eng::AnimatorStateInfo&) override {}
};
