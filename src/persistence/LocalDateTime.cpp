/*
 * Converts between local seconds, tick counts and the decimal text that is stored, keeping results
 * between tick 0 and MaxTicks.
 */
#include "persistence/LocalDateTime.h"

#include <charconv>

#include "engine/services/Clock.h"

LocalDateTime LocalDateTime::Now() {
    return FromLocalSeconds(engine::Clock::NowLocalSeconds());
}

LocalDateTime LocalDateTime::FromLocalSeconds(int64_t seconds) {
    constexpr int64_t minSeconds = -UnixEpochTicks / TicksPerSecond;
    constexpr int64_t maxSeconds = (MaxTicks - UnixEpochTicks) / TicksPerSecond;
    // Clamping before the multiplication keeps it from overflowing. The upper limit is
    // 253402300799 seconds, the last whole second of year 9999; second 0 gives UnixEpochTicks.
    if (seconds < minSeconds) seconds = minSeconds;
    if (seconds > maxSeconds) seconds = maxSeconds;
    return LocalDateTime(UnixEpochTicks + seconds * TicksPerSecond);
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
    // MaxTicks has 19 digits, so longer text is too large once leading zeros are gone. A 19-digit
    // number can still overflow int64_t, which from_chars reports as an error. "000" shrinks to
    // "0" and gives the zero date.
    if (text.size() > 19) return std::nullopt;
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > MaxTicks)
        return std::nullopt;
    return LocalDateTime(value);
}

std::string LocalDateTime::ToText() const {
    return std::to_string(ticks);
}
