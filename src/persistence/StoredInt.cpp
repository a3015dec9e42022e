/*
 * Applies a loaded value, raised to the minimum where needed, and then keeps the store up to date
 * through a subscription.
 */
#include "persistence/StoredInt.h"

#include "engine/core/Log.h"
#include "engine/services/PrefStore.h"
#include "engine/services/Services.h"

void StoredInt::Bind(std::optional<int32_t> stored) {
    if (stored && *stored < minimum) {
        engine::Log::WarningF(
            "SaveData: the stored value of '{}' is {}, below its least value {}; it is clamped",
            key, *stored, minimum);
        stored = minimum;
    }
    // Set before subscribing, so that the first write carries the loaded value and not the initial
    // one.
    if (stored) SetValue(*stored);
    writer = Subscribe([key = key](int32_t value) {
        engine::Services::Get().Prefs().SetInt(key, value);
        engine::Services::Get().Prefs().Flush();
    });
}
