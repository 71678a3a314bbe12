/*
 * Connects a component to its owning object and, through it, to the engine that schedules its
 * callbacks. engine() and transform() go through object(), which throws once the owner is gone, so
 * methods that must tolerate a missing owner test it first. Handlers are stored by name, and the
 * engine's delayed calls look them up only when they fall due.
 */
#include "engine/core/component.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace eng {

// The map's size before the insert becomes the new number, so types get 0, 1, 2 in order of first
// sight. The lock keeps numbers unique across threads.
uint32_t detail::componentTypeNumber(const std::type_info& type) {
    static std::mutex lock;
    static std::unordered_map<std::type_index, uint32_t> numbers;
    std::lock_guard<std::mutex> hold(lock);
    auto [it, added] = numbers.try_emplace(type, static_cast<uint32_t>(numbers.size()));
    return it->second;
}

SceneObject& Component::object() const {
    // owner_ is a raw pointer that may dangle; the weak pointer tells whether it can still be
    // followed.
    if (!owner_ || ownerAlive_.expired()) throw NullReferenceError();
    return *owner_;
}

Ref<SceneObject> Component::objectRef() const {
    if (!owner_ || ownerAlive_.expired()) return {};
    return owner_->self();
}

Transform& Component::transform() const { return object().transform(); }

Engine& Component::engine() const { return object().engine(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before attachment, or once destruction is scheduled, only the flag changes and no callback
    // runs.
    if (!owner_ || destroying_) return;
    Engine& engine = this->engine();
    // For a component already awoken this leads to onEnable without a second awake.
    if (enabled) engine.componentAttached(*this);
    else engine.deactivate(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroying_ && owner_ && owner_->activeInHierarchy();
}

void Component::defineHandler(const std::string& name, std::function<void()> fn) {
    handlers_[name] = [fn = std::move(fn)](const HandlerArg&) { fn(); };
}

void Component::defineHandler(const std::string& name, std::function<void(const HandlerArg&)> fn) {
    handlers_[name] = std::move(fn);
}

bool Component::callHandler(const std::string& name, const HandlerArg& arg) {
    auto it = handlers_.find(name);
    if (it == handlers_.end()) return false;
    auto fn = it->second;  // the handler may redefine itself
    Engine::guard(name.c_str(), [&] { fn(arg); });
    return true;
}

// Delayed calls of a component whose object is gone would never run: they are not kept.
void Component::invoke(const std::string& name, float delay) {
    if (objectRef()) engine().addDelayedCall(*this, name, delay, 0);
}

void Component::invokeRepeating(const std::string& name, float delay, float repeatRate) {
    if (objectRef()) engine().addDelayedCall(*this, name, delay, repeatRate);
}

void Component::cancelInvoke(const std::string& name) {
    if (objectRef()) engine().cancelDelayedCalls(*this, &name);
}

void Component::cancelInvoke() {
    if (objectRef()) engine().cancelDelayedCalls(*this, nullptr);
}

bool Component::isInvoking(const std::string& name) const {
    return objectRef() && engine().hasDelayedCall(*this, name);
}

}  // namespace eng
