/*
 * Splits a count of local seconds into a calendar day and a time of day and prints both
 * zero-padded, so names sort by time.
 */
#include "pictures/PictureFileName.h"

#include <fmt/format.h>

#include <chrono>

#include "engine/services/Clock.h"

std::string PictureFileName::For(int64_t localSeconds, std::string_view suffix) {
    using namespace std::chrono;
    const sys_seconds moment{seconds{localSeconds}};
    // Rounds down, not toward zero, so -1 gives 1969-12-31 23:59:59 rather than a negative time.
    const sys_days day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{moment - day};
    return fmt::format("MB_{:04}{:02}{:02}_{:02}{:02}{:02}{}.png", int(date.year()),
                       unsigned(date.month()), unsigned(date.day()), time.hours().count(),
                       time.minutes().count(), time.seconds().count(), suffix);
}

std::string PictureFileName::Now(std::string_view suffix) {
    return For(engine::Clock::NowLocalSeconds(), suffix);
}
