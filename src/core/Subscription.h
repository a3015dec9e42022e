#pragma once

#include <functional>

// A handle to one subscription of a subject or observable value. It ends the subscription when
// disposed or destroyed, so a subscriber never outlives the object it calls into. Move-only.
class Subscription {
  public:
    Subscription() = default;
    // A subscription that `cancel` ends.
    explicit Subscription(std::function<void()> cancel) : cancel(std::move(cancel)) {}
    ~Subscription() { Dispose(); }
    Subscription(Subscription&& other) noexcept : cancel(std::move(other.cancel)) {
        other.cancel = nullptr;
    }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Dispose();
            cancel = std::move(other.cancel);
            other.cancel = nullptr;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Ends the subscription; later calls do nothing.
    void Dispose() {
        if (cancel) {
            auto ending = std::move(cancel);
            cancel = nullptr;
            ending();
        }
    }
    // True until disposed.
    bool Active() const { return static_cast<bool>(cancel); }

  private:
    std::function<void()> cancel;
};
