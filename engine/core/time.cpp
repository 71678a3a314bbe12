/*
 * Forwards each call to the time state of the engine that Engine::get() returns, so nothing is
 * stored here.
 */
#include "engine/core/time.h"

#include "engine/core/engine.h"

namespace eng {

float Time::deltaTime() { return Engine::get().time().deltaTime; }
double Time::time() { return Engine::get().time().time; }
int Time::frameCount() { return Engine::get().time().frameCount; }
float Time::fixedDeltaTime() { return Engine::get().time().fixedDeltaTime; }
void Time::setFixedDeltaTime(float seconds) {
    // Zero, negative and NaN steps are ignored, and the previous step stays.
    if (seconds > 0) Engine::get().time().fixedDeltaTime = seconds;
}

}  // namespace eng
