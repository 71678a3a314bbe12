// How one match-three item looks and moves: highlight, flights to a slot and back, slot spin.
#pragma once

#include <functional>

#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"

namespace eng {
class Rigidbody;
class OutlineHighlight;
}  // namespace eng

// Called when an item has arrived in its slot.
using FlyEnd = std::function<void()>;

// A kind's own turn in a slot, in Euler degrees, under the bar's shared one and its spin: it turns
// the side that tells this kind from the others towards the camera. On the item's template; an
// item without one takes the shared turn alone.
class SlotPose : public eng::Component {
public:
    eng::Vec3 tilt{0, 0, 0};
};

// Items rest at the template's scale / 1.2 and reach the template's scale while highlighted. An
// item without a rigid body is flown like the others but never enlarged, lifted or pushed.
class ClickItemView : public eng::Component, public eng::CollisionListener {
public:
    // Outlines the item, holds it still, enlarges it and lifts it a little off the floor.
    void showClick();
    // Drops the highlight (nothing when it is off): the item falls again at its resting scale.
    void hideClick();
    // Sends the item to the slot at world position p; flyEnd once it has arrived.
    void flyToUI(const eng::Vec3& p, FlyEnd flyEnd);
    // From its slot back above the place it was picked from; it drops once there.
    void goBack();
    void destroySelf();

    void onCollisionEnter(const eng::Collision& collision) override;

    // For inspection: following the slot spin, and where the item was picked from.
    bool rotating() const { return isRotate; }
    // The turn it has in a slot now: the bar's shared turn and spin, then its kind's own.
    eng::Quat slotRotation() const;
    eng::Vec3 pickedFrom() const { return basePos; }

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    eng::Ref<eng::Rigidbody> body() const;
    eng::Ref<eng::OutlineHighlight> outline() const;
    void setCollidersEnabled(bool on);
    // A new flight replaces one still running, so a stale completion never lands on the item.
    void stopFlight();

    bool isRotate = false;
    eng::Vec3 basePos{0, 0, 0};
    eng::Quat poseTilt{1, 0, 0, 0};
    eng::Random rand;
    // Whether the scale is the template's (as cloned, or after showClick enlarged it).
    bool enlarged = true;
    eng::TweenHandle moveTween, rotateTween;
};
