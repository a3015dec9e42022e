#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A local wall-clock date and time with 100-nanosecond resolution, counted in ticks since
// midnight at the start of 1 January of year 1 (proleptic Gregorian calendar, no time zone).
// The zero date (tick 0) stands for a date that was never set and lies before any real date.
class LocalDateTime {
  public:
    // Ticks per second and per day.
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = TicksPerSecond * 86'400;
    // Ticks from the zero date to 1970-01-01 00:00:00.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;
    // The last tick of 31 December 9999, the latest date that can be stored.
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;

    constexpr LocalDateTime() = default;
    // The date `ticks` after the zero date (0 to MaxTicks).
    constexpr explicit LocalDateTime(int64_t ticks) : ticks(ticks) {}

    // The local clock's current date and time (the engine clock, which a run may set).
    static LocalDateTime Now();
    // The date from local seconds since 1970-01-01 00:00:00.
    static LocalDateTime FromLocalSeconds(int64_t seconds);
    // Reads the stored form: decimal digits only (leading zeros allowed), no sign, blanks or
    // separators, at most MaxTicks; none for anything else.
    static std::optional<LocalDateTime> Parse(std::string_view text);

    // Ticks since the zero date.
    constexpr int64_t Ticks() const { return ticks; }
    // The stored form: the tick count in decimal.
    std::string ToText() const;
    // Whole days since the zero date (the date part).
    constexpr int64_t DayNumber() const { return ticks / TicksPerDay; }
    // True for the zero date.
    constexpr bool IsZero() const { return ticks == 0; }

    constexpr auto operator<=>(const LocalDateTime&) const = default;

  private:
    int64_t ticks = 0;
};
