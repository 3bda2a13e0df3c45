#pragma once

#include <cassert>
#include <memory>
#include <type_traits>

#include "engine/scene/Object.h"

namespace engine {

// A weak reference to a scene object or component: cheap to copy, never dangling.
// It reads empty once its target has been destroyed (at the end of the frame of the Destroy call).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr(target), life(target ? target->LifeToken() : nullptr) {}
    Ref(T& target) : ptr(&target), life(target.LifeToken()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr(other.Get()), life(ptr ? other.Token() : nullptr) {}

    T* Get() const { return life && life->alive ? ptr : nullptr; }
    T* operator->() const {
        T* target = Get();
        assert(target && "dereferencing an empty Ref");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Downcast; empty when the target is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    void Reset() {
        ptr = nullptr;
        life.reset();
    }
    const std::shared_ptr<const Life>& Token() const { return life; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* ptr = nullptr;
    std::shared_ptr<const Life> life;
};

}  // namespace engine
