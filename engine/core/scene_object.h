// A scene object: a named, tagged node with a transform, an active flag and components.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace eng {

class Scene;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    // Creates an object at the root of the loaded scene.
    static Ref<SceneObject> create(std::string name = "Object");
    // Creates an object as a child of `parent` (local placement at the origin).
    static Ref<SceneObject> create(std::string name, const Ref<SceneObject>& parent);

    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }
    // The engine of its scene: where its components find their services.
    Engine& engine() const;
    Ref<SceneObject> self() { return shared_from_this(); }
    // True once destroy() was called on it or an ancestor.
    bool destroying() const { return destroying_; }

    template <class T, class... Args>
    Ref<T> addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from eng::Component");
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        attach(c);
        return Ref<T>(c);
    }

    template <class T>
    Ref<T> getComponent() const {
        for (auto& c : components_)
            if (T* t = componentCast<T>(c.get()); t && !c->destroying_) return Ref<T>::aliasing(t, c);
        return {};
    }
    template <class T>
    std::vector<Ref<T>> getComponents() const {
        std::vector<Ref<T>> out;
        for (auto& c : components_)
            if (T* t = componentCast<T>(c.get()); t && !c->destroying_) out.push_back(Ref<T>::aliasing(t, c));
        return out;
    }
    // Calls fn(T&) for each T that getComponents would list now, without building the list.
    // Components added by fn are not visited.
    template <class T, class F>
    void forEachComponent(F&& fn) const {
        const size_t n = components_.size();
        for (size_t i = 0; i < n && i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->destroying_) continue;
            if (T* t = componentCast<T>(c)) fn(*t);
        }
    }
    // Depth first, this object included; inactive objects only when asked for.
    template <class T>
    Ref<T> getComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return {};
        if (auto r = getComponent<T>()) return r;
        for (SceneObject* c : transform_.children())
            if (auto r = c->getComponentInChildren<T>(includeInactive)) return r;
        return {};
    }
    template <class T>
    std::vector<Ref<T>> getComponentsInChildren(bool includeInactive = false) {
        std::vector<Ref<T>> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    Ref<T> getComponentInParent() {
        for (SceneObject* o = this; o; o = o->transform_.parent())
            if (auto r = o->getComponent<T>()) return r;
        return {};
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

private:
    static Ref<SceneObject> createIn(Scene& scene, std::string name);

    friend class Transform;
    friend class Component;
    friend class Engine;
    friend class Scene;

    template <class T>
    void collectInChildren(std::vector<Ref<T>>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& r : getComponents<T>()) out.push_back(r);
        for (SceneObject* c : transform_.children()) c->collectInChildren<T>(out, includeInactive);
    }
    void attach(std::shared_ptr<Component> c);
    void hierarchyChanged();
    void refreshActive(bool parentActive);

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_{*this};
    std::vector<std::shared_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
};

// Destroys an object (with its children) or a component at the end of the frame. Empty handles are ignored.
void destroy(const Ref<SceneObject>& object);
void destroy(const Ref<Component>& component);

}  // namespace eng
