#pragma once

#include <memory>

namespace engine {

// Shared liveness flag of an engine object; handles keep it after the object is gone.
struct AliveToken {
    bool alive = true;
};

// A reference to an engine object that reads as none once the object is destroyed. It shares
// the object's liveness token, so reading it is one flag test and no reference counting.
template <typename T>
class WeakHandle {
  public:
    WeakHandle() = default;
    WeakHandle(std::nullptr_t) {}
    // Refers to `object` (none when null).
    WeakHandle(T* object) : ptr(object) {
        if (object) token = object->Token();
    }
    template <typename U>
    WeakHandle(const WeakHandle<U>& other) : WeakHandle(static_cast<T*>(other.Get())) {}

    // The object, or null after it was destroyed.
    T* Get() const { return (token && token->alive) ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const WeakHandle& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

  private:
    T* ptr = nullptr;
    std::shared_ptr<AliveToken> token;
};

}  // namespace engine
