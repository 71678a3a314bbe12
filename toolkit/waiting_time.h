// The idle timer: raises outEvent once the player has not touched the screen for `time` seconds.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/event.h"

using TimeOutComplete = std::function<void()>;

// Polls the primary pointer itself, so a press anywhere (on a button too) restarts the count, and a
// held pointer keeps it at zero. Fires once per idle stretch; the next press re-arms it. With
// `time` 0 or below it never fires.
class WaitingTime : public eng::Component {
public:
    using Id = eng::Event<>::Id;

    // Idle period in seconds; scene data.
    float time = 0;

    Id addOutEvent(TimeOutComplete cb) { return outEvent.subscribe(std::move(cb)); }
    void removeOutEvent(Id id) { outEvent.unsubscribe(id); }

protected:
    void update() override;

private:
    eng::Event<> outEvent;
    float cur = 0;
};
