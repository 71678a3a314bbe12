/*
 * Creates objects, attaches components and carries active state down the hierarchy. An object's
 * effective state is its own flag combined with its parent's effective state, and refreshActive
 * tells the engine about components when that result changes. Destruction is only scheduled here;
 * the engine carries it out.
 */
#include "engine/core/scene_object.h"

#include "engine/core/engine.h"

namespace eng {

// The scene's objects_ list shares ownership, while roots_ holds a bare pointer. Each object
// starts as a root, and setParent moves it from there.
Ref<SceneObject> SceneObject::createIn(Scene& scene, std::string name) {
    auto obj = std::make_shared<SceneObject>(scene, std::move(name));
    scene.objects_.push_back(obj);
    scene.roots_.push_back(obj.get());
    scene.hierarchyChanged();
    return Ref<SceneObject>(obj);
}

Ref<SceneObject> SceneObject::create(std::string name) { return createIn(Engine::get().scene(), std::move(name)); }

Ref<SceneObject> SceneObject::create(std::string name, const Ref<SceneObject>& parent) {
    // A child joins its parent's scene, whichever engine is at work.
    auto obj = parent ? createIn(parent->scene(), std::move(name)) : create(std::move(name));
    // Passing false keeps the local values as they are, so the child is placed relative to its
    // parent.
    if (parent) obj->transform().setParent(parent.get(), false);
    return obj;
}

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

Engine& SceneObject::engine() const { return scene_.engine(); }

// The owner links are set before the engine hears of the component, so its callbacks can already
// reach the object.
void SceneObject::attach(std::shared_ptr<Component> c) {
    c->owner_ = this;
    c->ownerAlive_ = weak_from_this();
    components_.push_back(c);
    ++scene_.componentStamp_;
    // A component added to an object on its way out is marked the same way, and the engine is not
    // told of it.
    if (destroying_) {
        c->destroying_ = true;
        return;
    }
    engine().componentAttached(*c);
}

// Under an inactive parent only the object's own flag changes; it takes effect once the parent
// becomes active.
void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    SceneObject* p = transform_.parent();
    refreshActive(p ? p->activeInHierarchy_ : true);
}

void SceneObject::hierarchyChanged() {
    SceneObject* p = transform_.parent();
    refreshActive(p ? p->activeInHierarchy_ : true);
}

void SceneObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Descendants depend on this object only through its effective state, so an unchanged result
    // ends the walk for the whole subtree.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    scene_.hierarchyChanged();
    Engine& engine = this->engine();
    // Copy: callbacks may add components.
    auto comps = components_;
    for (auto& c : comps) {
        if (now) engine.componentAttached(*c);
        else engine.deactivate(*c);
    }
    // The children are copied because callbacks may change the list. The member is read afresh for
    // each child, since a callback may have switched this object again.
    auto children = transform_.children();
    for (SceneObject* child : children) child->refreshActive(activeInHierarchy_);
}

void destroy(const Ref<SceneObject>& object) {
    if (auto* o = object.get()) o->engine().scheduleDestroy(*o);
}

void destroy(const Ref<Component>& component) {
    if (auto* c = component.get()) {
        // A component never attached has no engine to wait for; it is simply not used again.
        if (c->objectRef()) c->engine().scheduleDestroy(*c);
    }
}

}  // namespace eng
