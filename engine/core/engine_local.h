// A class static that lives in the running engine: each engine has its own value, made on first
// use and destroyed with it, so nothing of one engine's game outlives it or leaks into the next.
//
//   class PanelManager {
//       static inline eng::EngineLocal<PanelManager, std::shared_ptr<PanelManager>> Instance;
//   };
//   PanelManager::Instance = std::make_shared<PanelManager>(root);  // this engine's
//
// The static itself holds nothing; reading or writing it needs an engine at work on this thread
// (Engine::get(): its frame, scene load or build, or the one engine alive there).
#pragma once

#include <type_traits>
#include <utility>

#include "engine/core/engine.h"

namespace eng {

// `Owner` tells apart statics of the same type; one EngineLocal per owner and type.
template <class Owner, class T>
class EngineLocal {
public:
    EngineLocal() : initial_() {}
    // Each engine's value starts as `initial`.
    explicit EngineLocal(T initial) : initial_(std::move(initial)) {}
    EngineLocal(const EngineLocal&) = delete;
    EngineLocal& operator=(const EngineLocal&) = delete;

    T& get() const {
        Slot& slot = Engine::get().service<Slot>();
        if (!slot.made) {
            slot.value = initial_;
            slot.made = true;
        }
        return slot.value;
    }

    template <class U>
    EngineLocal& operator=(U&& value) {
        get() = std::forward<U>(value);
        return *this;
    }
    operator T&() const { return get(); }
    explicit operator bool() const
        requires(!std::is_same_v<T, bool>)
    {
        return static_cast<bool>(get());
    }
    // For handles and pointers: reaches through to what they point at.
    decltype(auto) operator->() const { return get().operator->(); }
    decltype(auto) operator*() const { return *get(); }
    void reset() { get() = initial_; }

private:
    struct Slot {
        T value{};
        bool made = false;
    };
    const T initial_;
};

}  // namespace eng
