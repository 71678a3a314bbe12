// The update loop: one component that ticks every registered IUpdate while it is active.
// Kept for scenes that want one shared update loop; no toy uses it yet.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine_local.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class SceneObject;
}

// Something the loop ticks.
class IUpdate {
public:
    virtual ~IUpdate() = default;
    // One tick.
    virtual void update() = 0;
    // Ticked only while this returns true.
    virtual bool active() = 0;
};

// Entries are held strongly, like the list of a managed runtime; registration order is tick
// order. Add and Remove called from inside a tick take effect from the next frame, and one entry
// that throws is logged without stopping the others.
class MainCircle : public eng::Component {
public:
    // The loop runs only while this is true (per engine).
    static inline eng::EngineLocal<MainCircle, bool> on{true};

    // Adds a loop to `parent` and makes it the instance.
    static eng::Ref<MainCircle> create(const eng::Ref<eng::SceneObject>& parent);
    // Appends to the instance's list (duplicates allowed). Throws eng::NullReferenceError without one.
    static void add(std::shared_ptr<IUpdate> update);
    // Removes the first occurrence. Throws eng::NullReferenceError without an instance.
    static void remove(const std::shared_ptr<IUpdate>& update);

    size_t size() const { return updates.size(); }

protected:
    void update() override;

private:
    static inline eng::EngineLocal<MainCircle, eng::Ref<MainCircle>> circle;
    std::vector<std::shared_ptr<IUpdate>> updates;
};
