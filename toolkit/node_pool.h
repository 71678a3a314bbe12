// The object pool: clones of one template, handing out inactive ones before making new ones.
// Kept for scenes that reuse many clones of one template; no toy uses it yet.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"

namespace eng {
class SceneObject;
}

// Grows to the largest number of clones in use at once and never shrinks, except by clear().
class NodePool : public eng::Component {
public:
    // What the pool clones; scene data.
    eng::Template prefab;
    // Every clone the pool made, in creation order.
    std::vector<eng::Ref<eng::SceneObject>> clones;

    // Sets the parent of new clones and makes count + 1 inactive clones.
    void init(int count, const eng::Ref<eng::SceneObject>& parent);
    // The first inactive clone, or a new one, activated.
    eng::Ref<eng::SceneObject> get();
    // Deactivates any object, a clone of this pool or not. Throws eng::NullReferenceError for none.
    void put(const eng::Ref<eng::SceneObject>& node);
    void putAll();
    // Destroys every clone and forgets them.
    void clear();

private:
    eng::Ref<eng::SceneObject> add();
    eng::Ref<eng::SceneObject> parent;
};
