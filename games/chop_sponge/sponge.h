// One sponge of the row: its colour, its cut (the bool "isChop" of its animator) and its slide.
#pragma once

#include <functional>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

using ChopEndComplete = std::function<void()>;

// Sits on the sponge template's root, next to its animator. The colour goes to the first
// skinned mesh renderer on the sponge or below it.
class Sponge : public eng::Component {
public:
    static constexpr const char* kChopParameter = "isChop";
    using Id = eng::Event<>::Id;

    // Slide speed in units per second; scene data (on the template).
    float speed = 1.0f;

    Id addEndEvent(ChopEndComplete cb) { return endEvent.subscribe(std::move(cb)); }
    void removeEndEvent(Id id) { endEvent.unsubscribe(id); }

    // Gives the sponge its own material in `color`.
    void init(const eng::Color& color);
    // Raises "isChop", if it is not raised yet.
    void chop();
    // Lowers "isChop", if it is raised.
    void restore();
    // The cut animation has ended: logs "ChopEndCB++++++++" and raises endEvent.
    void chopEndCB();
    // Starts a slide by `distance` along z from where the sponge is now, at `speed`; only negative
    // values move.
    void setMoveZ(float distance);
    // The same at `unitsPerSecond` instead (a cut sponge flung out of view).
    void setMoveZ(float distance, float unitsPerSecond);

    // Where the slide is heading (for inspection).
    float targetZ() const { return targetZ_; }

protected:
    void update() override;

private:
    eng::Event<> endEvent;
    float targetZ_ = 0;
    float slideSpeed_ = 1.0f;
    eng::Vec3 vec3{0, 0, 0};
};

// The sponge animator's callback (Cb) on its cut state: plays "chopSponge" on entering it and
// reports the end of the cut on leaving it, for objects that carry a Sponge.
class ChopCb : public eng::StateBehaviour {
public:
    void onStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info) override;
    void onStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& info) override;
};
