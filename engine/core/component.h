// The base of every behaviour attached to a scene object, with its lifecycle callbacks.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/core/component_cast.h"
#include "engine/core/ref.h"

namespace eng {

class SceneObject;
class Transform;
class Engine;
struct GuiEvent;

// The optional argument an animation event or a message passes to a named handler.
using HandlerArg = std::variant<std::monostate, int, float, std::string>;

class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The object this component is attached to. Throws NullReferenceError once it is gone.
    SceneObject& object() const;
    Ref<SceneObject> objectRef() const;
    Transform& transform() const;
    // The engine of its object's scene: the services a component uses are reached through it.
    // Throws NullReferenceError once the object is gone.
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // True once destroy() was called on it or its object.
    bool destroying() const { return destroying_; }

    // The concrete type's number for componentCast.
    uint32_t typeNumber() const {
        if (typeNumber_ == kNoTypeNumber) typeNumber_ = detail::componentTypeNumber(typeid(*this));
        return typeNumber_;
    }

    template <class T = Component>
    Ref<T> self() {
        return Ref<Component>(shared_from_this()).as<T>();
    }

    // Operations addressed by name: delayed calls, animation events and messages use them.
    void defineHandler(const std::string& name, std::function<void()> fn);
    void defineHandler(const std::string& name, std::function<void(const HandlerArg&)> fn);
    bool hasHandler(const std::string& name) const { return handlers_.count(name) != 0; }
    // Calls the handler (errors are caught at the engine boundary); false when there is none.
    bool callHandler(const std::string& name, const HandlerArg& arg = {});

    // Calls the handler `name` after `delay` seconds (and every `repeatRate` seconds after, when > 0).
    // Cancelled when the component is destroyed.
    void invoke(const std::string& name, float delay);
    void invokeRepeating(const std::string& name, float delay, float repeatRate);
    void cancelInvoke(const std::string& name);
    void cancelInvoke();
    bool isInvoking(const std::string& name) const;

protected:
    // Lifecycle, in frame order (see engine.h). Creation runs once, when the component is added to
    // an active object (for a clone: after the whole cloned tree exists).
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    // Once, before the first update of an enabled component.
    virtual void start() {}
    // The base versions tell the engine the component does not need the phase.
    virtual void update() { needsUpdate_ = false; }
    virtual void fixedUpdate() { needsFixed_ = false; }
    virtual void lateUpdate() { needsLate_ = false; }
    // Immediate-mode GUI: once per pointer event and once for painting.
    virtual void onGui(const GuiEvent&) { needsGui_ = false; }
    virtual void onDestroy() {}

private:
    friend class SceneObject;
    friend class Engine;
    friend class Scene;

    SceneObject* owner_ = nullptr;
    std::weak_ptr<SceneObject> ownerAlive_;
    std::map<std::string, std::function<void(const HandlerArg&)>, std::less<>> handlers_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableCalled_ = false;  // onEnable ran and onDisable has not yet
    bool destroying_ = false;
    bool needsUpdate_ = true;
    bool needsFixed_ = true;
    bool needsLate_ = true;
    bool needsGui_ = true;
    static constexpr uint32_t kNoTypeNumber = ~uint32_t{0};
    mutable uint32_t typeNumber_ = kNoTypeNumber;
};

template <class T>
T* componentCast(Component* c) {
    static_assert(std::is_polymorphic_v<T>, "components are cast to polymorphic types");
    if (!c) return nullptr;
    if constexpr (std::is_base_of_v<T, Component>) {
        return c;
    } else {
        // Per thread, so that no lock is needed; an unknown entry is filled from dynamic_cast.
        constexpr std::ptrdiff_t kUnknown = PTRDIFF_MAX, kNotA = PTRDIFF_MIN;
        thread_local std::vector<std::ptrdiff_t> offsets;
        uint32_t n = c->typeNumber();
        if (n >= offsets.size()) offsets.resize(n + 1, kUnknown);
        std::ptrdiff_t& off = offsets[n];
        if (off == kUnknown) {
            T* t = dynamic_cast<T*>(c);
            off = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotA;
        }
        return off == kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + off);
    }
}

}  // namespace eng
