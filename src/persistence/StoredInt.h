#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "core/ObservableInt.h"
#include "core/Subscription.h"

// An observable integer kept under one key of the preference store: Bind takes the stored value
// at load, and from then on every value is written to the key and flushed. Each one adds itself
// to the owner's list, so that a new saved value is one declaration.
class StoredInt : public ObservableInt {
  public:
    // A value under `key`, starting at `initial`, listed in `owner`. With `requiredKey` the
    // stored value is read only when the store also holds that key. A stored value below
    // `minimum` is taken as `minimum`, with a warning.
    StoredInt(std::vector<StoredInt*>& owner, const char* key, int32_t initial,
              const char* requiredKey = nullptr,
              int32_t minimum = std::numeric_limits<int32_t>::min())
        : ObservableInt(initial), key(key), requiredKey(requiredKey), minimum(minimum) {
        owner.push_back(this);
    }

    // The store key of the value.
    const char* Key() const { return key; }
    // The key that must be present for the stored value to be read; none when always read.
    const char* RequiredKey() const { return requiredKey; }

    // Takes `stored` as the value when given, then writes the value to the key and flushes the
    // store, at once and after every change.
    void Bind(std::optional<int32_t> stored);

  private:
    const char* key;
    const char* requiredKey;
    // The smallest valid value.
    int32_t minimum;
    // The store's subscription, made by Bind.
    Subscription writer;
};
