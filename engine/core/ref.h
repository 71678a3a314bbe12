// Weak handles to scene objects and components: they read as empty once the target is destroyed.
#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/error.h"

namespace eng {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : raw_(p.get()), alive_(p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : raw_(other.get()), alive_(other.aliveToken()) {}

    // Null once the target was destroyed. The check is a single load: the engine is single-threaded.
    T* get() const { return alive_.expired() ? nullptr : raw_; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }

    // Safe downcast; empty when the target is not a U.
    template <class U>
    Ref<U> as() const {
        U* u = dynamic_cast<U*>(get());
        if (!u) return {};
        Ref<U> r;
        r.raw_ = u;
        r.alive_ = alive_;
        return r;
    }

    const std::weak_ptr<void>& aliveToken() const { return alive_; }

    // A handle to `raw`, a part of the object whose lifetime `alive` tracks.
    static Ref aliasing(T* raw, std::weak_ptr<void> alive) {
        Ref r;
        r.raw_ = raw;
        r.alive_ = std::move(alive);
        return r;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator<(const Ref& a, const Ref& b) { return a.raw_ < b.raw_; }

private:
    template <class U>
    friend class Ref;

    T& deref() const {
        T* p = get();
        if (!p) throw NullReferenceError();
        return *p;
    }

    T* raw_ = nullptr;
    std::weak_ptr<void> alive_;
};

static_assert(std::is_nothrow_move_constructible_v<Ref<int>>, "handles move without throwing");

}  // namespace eng
