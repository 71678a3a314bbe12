// A listener list for UI callbacks (button clicks, toggle changes): ordered, each listener guarded.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/engine.h"

namespace eng {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Id = int;

    // Listeners run in the order they were added.
    Id addListener(Listener fn) {
        listeners_.push_back({nextId_, std::move(fn)});
        return nextId_++;
    }
    void removeListener(Id id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // Each listener runs inside the engine's error boundary: one that throws is logged and the
    // others still run. Changes made while invoking take effect at the next invoke.
    void invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& e : snapshot) Engine::guard("UI listener", [&] { e.fn(args...); });
    }

private:
    struct Entry {
        Id id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    Id nextId_ = 1;
};

}  // namespace eng
