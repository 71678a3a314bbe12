/*
 * Gives each scene its serial number and answers lookups by scanning the object lists from the
 * front. Objects marked as being destroyed stay in those lists for a while, so each lookup here
 * skips them.
 */
#include "engine/core/scene.h"

#include <atomic>

#include "engine/core/scene_object.h"

namespace eng {

namespace {
// Atomic, so scenes built on different threads still get different numbers. Counting starts at 1.
std::atomic<uint64_t> nextSerial{1};
}  // namespace

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)), serial_(nextSerial++) {}

Scene::~Scene() = default;

// The list is a copy, so a caller may create or move objects while looping over it.
std::vector<Ref<SceneObject>> Scene::roots() const {
    std::vector<Ref<SceneObject>> out;
    for (SceneObject* o : roots_)
        if (!o->destroying()) out.push_back(o->self());
    return out;
}

std::vector<Ref<SceneObject>> Scene::objects() const {
    std::vector<Ref<SceneObject>> out;
    for (auto& o : objects_)
        if (!o->destroying()) out.push_back(Ref<SceneObject>(o));
    return out;
}

// An object under an inactive ancestor is passed over too. With duplicate names the one created
// first wins; no match gives an empty handle.
Ref<SceneObject> Scene::find(std::string_view name) const {
    for (auto& o : objects_)
        if (o->name() == name && o->activeInHierarchy() && !o->destroying()) return Ref<SceneObject>(o);
    return {};
}

Ref<SceneObject> Scene::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->tag() == tag && o->activeInHierarchy() && !o->destroying()) return Ref<SceneObject>(o);
    return {};
}

std::vector<Ref<SceneObject>> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<Ref<SceneObject>> out;
    for (auto& o : objects_)
        if (o->tag() == tag && o->activeInHierarchy() && !o->destroying()) out.push_back(Ref<SceneObject>(o));
    return out;
}

}  // namespace eng
