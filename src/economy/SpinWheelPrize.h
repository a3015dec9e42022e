#pragma once

#include <cstdint>
#include <functional>
#include <optional>

class SaveData;

// The prizes of the wheel's segments as save operations: odd segments pay cookies (1: 40,
// 3: 500, 5: 80, 7: 3000, any other odd one 0), even ones a free random-box draw. A prize won is
// kept in the store as pending from the moment the wheel starts until it is paid, and the
// payment clears it in the same flush, so that an app ended in between pays it at its next start.
class SpinWheelPrize {
  public:
    // Preference key of the segment won and not yet paid.
    static constexpr const char* PendingKey = "PendingSpinWheelPrize";

    // Cookies of an odd segment; 0 for an even one.
    static int32_t CookiesFor(int32_t segment);
    // True for a segment that gives a random-box draw.
    static bool IsDraw(int32_t segment) { return segment % 2 == 0; }

    // Records `segment` as won and not yet paid (flushed at once).
    static void StorePending(int32_t segment);
    // The segment won and not yet paid, if any.
    static std::optional<int32_t> Pending();
    // Pays `segment` and clears the pending prize in one flush: the cookies, or the free draw
    // that `drawGift` makes (the random box's gift).
    static void Pay(SaveData& saveData, int32_t segment, const std::function<void()>& drawGift);
};
