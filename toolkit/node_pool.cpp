// The object pool's cloning and hand-out.
#include "toolkit/node_pool.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

// Hands out inactive clones and makes a new one only when none is free. A clone's own active flag
// is the sole record of its being in use, so get() switches on what it returns and put() merely
// switches it off; deactivating a clone directly returns it just as well.
void NodePool::init(int count, const eng::Ref<eng::SceneObject>& parentObject) {
    parent = parentObject;
    for (int i = 0; i <= count; ++i) add();
}

eng::Ref<eng::SceneObject> NodePool::get() {
    // Clones destroyed by someone else read as empty and are passed over.
    for (const auto& c : clones) {
        if (c && !c->destroying() && !c->activeSelf()) {
            c->setActive(true);
            return c;
        }
    }
    // add() leaves its clone inactive, so a new one is activated here like a reused one.
    auto c = add();
    c->setActive(true);
    return c;
}

void NodePool::put(const eng::Ref<eng::SceneObject>& node) { node->setActive(false); }

void NodePool::putAll() {
    for (const auto& c : clones)
        if (c) c->setActive(false);
}

void NodePool::clear() {
    for (const auto& c : clones) eng::destroy(c);
    clones.clear();
}

eng::Ref<eng::SceneObject> NodePool::add() {
    auto c = engine().instantiate(prefab, parent);
    c->setActive(false);
    clones.push_back(c);
    return c;
}
