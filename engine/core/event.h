// Multicast events: listeners subscribe and unsubscribe; raising without listeners does nothing.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Id = int;

    Id subscribe(Listener listener) {
        Id id = nextId_++;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void unsubscribe(Id id) { std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; }); }
    bool hasListeners() const { return !listeners_.empty(); }
    size_t listenerCount() const { return listeners_.size(); }
    void clear() { listeners_.clear(); }

    // Listeners added or removed while raising take effect at the next raise.
    void raise(Args... args) const {
        if (listeners_.empty()) return;
        auto snapshot = listeners_;
        for (auto& e : snapshot) e.fn(args...);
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
