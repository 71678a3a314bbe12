// A loaded scene: it owns its objects; unloading it destroys them all.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace eng {

class SceneObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // Root objects in sibling order.
    std::vector<Ref<SceneObject>> roots() const;
    // Every object not being destroyed, in creation order.
    std::vector<Ref<SceneObject>> objects() const;
    // The first active object with this name (or tag).
    Ref<SceneObject> find(std::string_view name) const;
    Ref<SceneObject> findWithTag(std::string_view tag) const;
    std::vector<Ref<SceneObject>> findAllWithTag(std::string_view tag) const;
    size_t objectCount() const { return objects_.size(); }

private:
    friend class SceneObject;
    friend class Transform;
    friend class Engine;

    std::string name_;
    std::vector<std::shared_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
};

}  // namespace eng
