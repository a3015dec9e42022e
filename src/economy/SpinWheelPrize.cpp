/*
 * Keeps a won segment in the preference store until it is paid, and turns it into cookies or a
 * gift draw.
 */
#include "economy/SpinWheelPrize.h"

#include "engine/services/PrefStore.h"
#include "engine/services/Services.h"
#include "persistence/SaveBatch.h"
#include "persistence/SaveData.h"

int32_t SpinWheelPrize::CookiesFor(int32_t segment) {
    switch (segment) {
        case 1:
            return 40;
        case 3:
            return 500;
        case 5:
            return 80;
        case 7:
            return 3000;
        default:
            return 0;
    }
}

void SpinWheelPrize::StorePending(int32_t segment) {
    engine::PrefStore& prefs = engine::Services::Get().Prefs();
    prefs.SetInt(PendingKey, segment);
    // Flushed at once, so that the record does not wait for a later save.
    prefs.Flush();
}

std::optional<int32_t> SpinWheelPrize::Pending() {
    engine::PrefStore& prefs = engine::Services::Get().Prefs();
    // The key itself is tested because 0 is a real segment, a draw, and cannot stand for no prize.
    if (!prefs.HasKey(PendingKey)) return std::nullopt;
    return prefs.GetInt(PendingKey, 0);
}

void SpinWheelPrize::Pay(SaveData& saveData, int32_t segment,
                         const std::function<void()>& drawGift) {
    // Declared first, so that its scope spans the clearing, the flush and the payment.
    SaveBatch batch;
    engine::PrefStore& prefs = engine::Services::Get().Prefs();
    prefs.DeleteKey(PendingKey);
    // The cleared prize reaches the store with the payment, even a payment of nothing.
    prefs.Flush();
    if (!IsDraw(segment))
        saveData.Cookie.SetValue(saveData.Cookie.Value() + CookiesFor(segment));
    else if (drawGift)
        drawGift();
}
