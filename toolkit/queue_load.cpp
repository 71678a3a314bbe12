// The creation queue's per-frame turn.
#include "toolkit/queue_load.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace Queue {

eng::Ref<QueueLoad> QueueLoad::create(const eng::Ref<eng::SceneObject>& parent) {
    auto q = parent->addComponent<QueueLoad>();
    instance_ = q;
    q->setEnabled(false);
    return q;
}

void QueueLoad::addQueue(CallBack queue, std::vector<std::any> list) {
    QueueLoad& q = *instance_;
    q.queues.emplace_back(std::move(queue), std::move(list));
    q.setEnabled(true);
}

void QueueLoad::setCount(int count) { instance_->count = count; }

void QueueLoad::update() {
    for (int i = 0; i < count; ++i) {
        if (queues.empty()) {
            setEnabled(false);
            return;
        }
        // Taken off the queue before the call, so a callback that throws is not met again.
        auto entry = std::move(queues.front());
        queues.pop_front();
        if (entry.first) eng::Engine::guard("QueueLoad callback", [&] { entry.first(entry.second); });
    }
}

}  // namespace Queue
