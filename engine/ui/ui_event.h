// A listener list for UI callbacks (button clicks, toggle changes): ordered, each listener guarded.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event.h"

namespace eng {

// The core event with each listener inside the engine's error boundary: one that throws is
// logged and the others still run. Changes made while invoking take effect at the next invoke.
template <class... Args>
class UiEvent {
public:
    using Listener = typename Event<Args...>::Listener;
    using Id = typename Event<Args...>::Id;

    // Listeners run in the order they were added.
    Id addListener(Listener fn) {
        return event_.subscribe(
            [fn = std::move(fn)](Args... args) { Engine::guard("UI listener", [&] { fn(args...); }); });
    }
    void removeListener(Id id) { event_.unsubscribe(id); }
    void removeAllListeners() { event_.clear(); }
    int listenerCount() const { return static_cast<int>(event_.listenerCount()); }
    void invoke(Args... args) const { event_.raise(args...); }

private:
    Event<Args...> event_;
};

}  // namespace eng
