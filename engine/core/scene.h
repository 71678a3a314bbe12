// A loaded scene: it owns its objects; unloading it destroys them all.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace eng {

class SceneObject;
class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // The engine that loaded this scene: what its objects and components reach their services through.
    Engine& engine() const { return engine_; }
    // Root objects in sibling order.
    std::vector<Ref<SceneObject>> roots() const;
    const std::vector<SceneObject*>& rootObjects() const { return roots_; }
    // Every object not being destroyed, in creation order.
    std::vector<Ref<SceneObject>> objects() const;
    // The first active object with this name (or tag).
    Ref<SceneObject> find(std::string_view name) const;
    Ref<SceneObject> findWithTag(std::string_view tag) const;
    std::vector<Ref<SceneObject>> findAllWithTag(std::string_view tag) const;
    size_t objectCount() const { return objects_.size(); }
    // Changes whenever an object is created, destroyed, moved in the hierarchy or (de)activated,
    // so walks of the hierarchy can be kept until it changes.
    uint64_t hierarchyStamp() const { return hierarchyStamp_; }
    // Unique among the scenes of the process, unlike an address that a later scene may reuse.
    uint64_t serial() const { return serial_; }
    void hierarchyChanged() { ++hierarchyStamp_; }
    // Grows with every change of a transform of this scene (placement or parent); lets mirrors of
    // the scene (physics, say) skip their sync when nothing moved.
    uint64_t transformStamp() const { return transformStamp_; }
    // Changes whenever a component joins or leaves the scene.
    uint64_t componentStamp() const { return componentStamp_; }

private:
    friend class SceneObject;
    friend class Transform;
    friend class Engine;

    Engine& engine_;
    std::string name_;
    std::vector<std::shared_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    uint64_t hierarchyStamp_ = 0;
    uint64_t transformStamp_ = 0;
    uint64_t componentStamp_ = 0;
    uint64_t serial_;
};

}  // namespace eng
