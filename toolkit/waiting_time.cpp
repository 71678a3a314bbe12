// The idle timer's per-frame count.
#include "toolkit/waiting_time.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"

void WaitingTime::update() {
    const eng::Input& input = engine().input();
    if (input.pointerHeld() || input.pointerPressed()) cur = 0;
    // Already fired (or a period of zero): wait for the next press.
    if (cur >= time) return;
    cur += eng::Time::deltaTime();
    if (cur >= time && outEvent.hasListeners()) outEvent.raise();
    // A window at rest sleeps between frames: it is woken when the count runs out.
    if (cur < time) engine().redraw().wakeAt(engine().time().time + (time - cur));
}
