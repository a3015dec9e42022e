#pragma once

#include <cstdint>
#include <functional>

#include "core/Subject.h"

// A 32-bit integer with subscribers. A new subscriber is called at once with the current value;
// every subscriber is called again each time the value is set to a different value. Setting the
// value it already has calls nobody.
class ObservableInt {
  public:
    explicit ObservableInt(int32_t initial = 0) : value(initial) {}
    ObservableInt(const ObservableInt&) = delete;
    ObservableInt& operator=(const ObservableInt&) = delete;

    // The current value.
    int32_t Value() const { return value; }
    // Sets the value and tells the subscribers when it differs from the current one.
    void SetValue(int32_t newValue) {
        if (newValue == value) return;
        value = newValue;
        changes.OnNext(value);
    }

    // Subscribes `listener` and calls it at once with the current value.
    [[nodiscard]] Subscription Subscribe(std::function<void(int32_t)> listener) {
        Subscription subscription =
            changes.Subscribe([listener](const int32_t& v) { listener(v); });
        listener(value);
        return subscription;
    }

    // Number of current subscribers.
    int SubscriberCount() const { return changes.SubscriberCount(); }

  private:
    int32_t value;
    Subject<int32_t> changes;
};
