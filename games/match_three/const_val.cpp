// The shared timing values and the slot spin.
#include "games/match_three/const_val.h"

#include "engine/core/engine.h"

void ConstVal::awake() { Instance = self<ConstVal>(); }

void ConstVal::update() {
    MoveRotation.z -= SpinSpeed * eng::Engine::get().time().deltaTime;
    if (MoveRotation.z < -360.0f) MoveRotation.z += 360.0f;
}
