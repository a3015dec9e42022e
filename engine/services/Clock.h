#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// The local wall clock the game reads. It normally follows the system clock; a run can start it
// at a chosen moment (then it advances with the frame loop's unscaled time) and move it forward
// by whole days, so that daily rewards can be tested.
class Clock {
  public:
    // Local date and time in seconds since 1970-01-01 00:00:00 of the local calendar (no zone).
    static int64_t NowLocalSeconds();
    // Starts the clock at "YYYY-MM-DD HH:MM:SS" local time; false when the text does not parse.
    static bool SetStart(const std::string& text);
    // Moves the clock forward by whole days.
    static void AdvanceDays(int days);
    // Back to the system clock (tests).
    static void Reset();
    // Parses "YYYY-MM-DD HH:MM:SS" into local seconds since 1970.
    static std::optional<int64_t> Parse(const std::string& text);
    // Days since 1970-01-01 of a civil date (proleptic Gregorian).
    static int64_t DaysFromCivil(int year, unsigned month, unsigned day);

  private:
    static inline bool fixedStart = false;
    static inline int64_t startSeconds = 0;
    static inline double startRealtime = 0;
    static inline int64_t offsetSeconds = 0;
};

}  // namespace engine
