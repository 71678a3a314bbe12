// The shared timing values and the slot spin.
#include "games/match_three/const_val.h"

#include "engine/core/engine.h"

void ConstVal::awake() { instance = self<ConstVal>(); }

void ConstVal::update() {
    moveRotation.z -= kSpinSpeed * engine().time().deltaTime;
    if (moveRotation.z < -360.0f) moveRotation.z += 360.0f;
}
