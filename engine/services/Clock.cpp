/*
 * Gives the game a local time as plain seconds, taken either from the system clock or from a
 * chosen start plus the time run since. Both sources use DaysFromCivil to turn a date into days,
 * and both add the offset that AdvanceDays builds up. The state is static and has no lock.
 */
#include "engine/services/Clock.h"

#include <cstdio>
#include <ctime>

#include "engine/scene/Time.h"

namespace engine {

int64_t Clock::DaysFromCivil(int y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last. 2000-03-01 gives era 5 and day 0
    // of that era, so 5 * 146097 - 719468 = 11017.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return int64_t(era) * 146097 + int64_t(doe) - 719468;
}

std::optional<int64_t> Clock::Parse(const std::string& text) {
    int y, mo, d, h, mi, s;
    char tail;
    // The extra %c catches trailing text: a seventh item makes the count differ from 6.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 ||
        s > 60)
        return std::nullopt;
    return DaysFromCivil(y, unsigned(mo), unsigned(d)) * 86400 + h * 3600 + mi * 60 + s;
}

int64_t Clock::NowLocalSeconds() {
    if (fixedStart) {
        const double elapsed = Time::RealtimeSinceStartup() - startRealtime;
        return startSeconds + static_cast<int64_t>(elapsed) + offsetSeconds;
    }
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    const int64_t days =
        DaysFromCivil(local.tm_year + 1900, unsigned(local.tm_mon + 1), unsigned(local.tm_mday));
    return days * 86400 + local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + offsetSeconds;
}

// Text that does not parse leaves the clock as it was. Days already added by AdvanceDays still
// count after a new start.
bool Clock::SetStart(const std::string& text) {
    auto v = Parse(text);
    if (!v) return false;
    fixedStart = true;
    startSeconds = *v;
    startRealtime = Time::RealtimeSinceStartup();
    return true;
}

void Clock::AdvanceDays(int days) {
    offsetSeconds += int64_t(days) * 86400;
}

void Clock::Reset() {
    fixedStart = false;
    startSeconds = 0;
    offsetSeconds = 0;
}

}  // namespace engine
