// The match-three scene's shared timing values and the common spin of items sitting in the bar.
#pragma once

#include "engine/core/engine_local.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

// One per scene; items read their timings through Instance.
class ConstVal : public eng::Component {
public:
    // The one made last (empty once its scene is gone).
    static inline eng::EngineLocal<ConstVal, eng::Ref<ConstVal>> instance;

    // Seconds the three items of a matching triple take to move into the middle one.
    float mergeSpeed = 0.5f;
    // Seconds of a flight to a slot and of a flight back; also the wait before a full bar resolves.
    float flySpeed = 1.0f;
    // Euler degrees of items in slots: x and y are scene data, z turns by itself.
    eng::Vec3 moveRotation{0, 0, 0};

    // Degrees per second the items in slots turn about their z axis (towards negative angles).
    static constexpr float kSpinSpeed = 20.0f;

protected:
    void awake() override;
    void update() override;
};
