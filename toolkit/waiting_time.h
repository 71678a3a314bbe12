// The idle timer: raises OutEvent once the player has not touched the screen for `time` seconds.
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

    Id AddOutEvent(TimeOutComplete cb) { return OutEvent.subscribe(std::move(cb)); }
    void RemoveOutEvent(Id id) { OutEvent.unsubscribe(id); }

protected:
    void update() override;

private:
    eng::Event<> OutEvent;
    float cur = 0;
};
