// The creation queue: runs queued callbacks a few per frame (one by default) instead of all at once.
#pragma once

#include <any>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/engine_local.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class SceneObject;
}

namespace Queue {

// A queued piece of work and the values it was queued with.
using CallBack = std::function<void(const std::vector<std::any>&)>;

// The queue made last by Create serves the static operations. It is disabled while empty.
// Callbacks run strictly in queue order; work queued from inside a callback runs in a later turn.
// A callback that throws is logged and dropped, never run again.
class QueueLoad : public eng::Component {
public:
    // Adds a new queue to `parent`, makes it the instance and disables it.
    static eng::Ref<QueueLoad> create(const eng::Ref<eng::SceneObject>& parent);
    // Appends to the instance's queue and enables it. Throws eng::NullReferenceError without one.
    static void addQueue(CallBack queue, std::vector<std::any> list = {});
    // Callbacks run per frame. Throws eng::NullReferenceError without an instance.
    static void setCount(int count);

    // The queue serving the static operations (empty once its scene is gone).
    static eng::Ref<QueueLoad> instance() { return instance_; }
    size_t pending() const { return queues.size(); }

protected:
    void update() override;

private:
    // One deque of pairs keeps each callback with its argument array.
    std::deque<std::pair<CallBack, std::vector<std::any>>> queues;
    int count = 1;
    static inline eng::EngineLocal<QueueLoad, eng::Ref<QueueLoad>> instance_;
};

}  // namespace Queue
