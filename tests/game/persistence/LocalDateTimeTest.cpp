/*
 * Checks a date held as one count of ticks: which texts are read back, where the count begins and
 * how it follows the engine's clock. The text and calendar tests work on fixed values, while the
 * last one sets the global clock and resets it.
 */
#include <gtest/gtest.h>

#include "engine/services/Clock.h"
#include "persistence/LocalDateTime.h"

namespace {

// Only plain digits are read, with no sign, space, separator or exponent. The limit is on the
// value and not on the length: 22 digits that come to 42 are accepted, while one tick past
// MaxTicks is refused.
TEST(LocalDateTimeTest, StoredFormCases) {
    struct Case {
        const char* text;
        std::optional<int64_t> ticks;
    };
    const Case cases[] = {
        {"0", 0},
        {"638700000000000000", 638700000000000000},
        {"3155378975999999999", LocalDateTime::MaxTicks},
        {"0000000000000000000042", 42},
        {"3155378976000000000", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1,000", std::nullopt},
        {"1e9", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& c : cases) {
        auto parsed = LocalDateTime::Parse(c.text);
        ASSERT_EQ(parsed.has_value(), c.ticks.has_value()) << '"' << c.text << '"';
        if (parsed) {
            EXPECT_EQ(parsed->Ticks(), *c.ticks) << c.text;
            EXPECT_EQ(LocalDateTime::Parse(parsed->ToText()), parsed);
        }
    }
}

TEST(LocalDateTimeTest, TicksCountFromTheFirstOfJanuaryOfYearOne) {
    EXPECT_EQ(LocalDateTime::FromLocalSeconds(0).Ticks(), LocalDateTime::UnixEpochTicks);
    const int64_t days = engine::Clock::DaysFromCivil(2026, 12, 23);
    // Nine in the morning adds 32400 seconds, 324000000000 ticks, to midnight. That stays within
    // the same day number, and only the following midnight raises it.
    const LocalDateTime morning = LocalDateTime::FromLocalSeconds(days * 86400 + 9 * 3600);
    EXPECT_EQ(morning.Ticks(), 639336132000000000);
    EXPECT_EQ(morning.DayNumber(), LocalDateTime::FromLocalSeconds(days * 86400).DayNumber());
    EXPECT_LT(morning.DayNumber(), LocalDateTime::FromLocalSeconds((days + 1) * 86400).DayNumber());
    EXPECT_TRUE(LocalDateTime().IsZero());
    EXPECT_LT(LocalDateTime(), morning);
}

TEST(LocalDateTimeTest, NowFollowsTheEngineClock) {
    ASSERT_TRUE(engine::Clock::SetStart("2026-12-23 09:00:00"));
    // The clock keeps running after it is set, so whole seconds are compared with two seconds of
    // slack.
    EXPECT_NEAR(static_cast<double>(LocalDateTime::Now().Ticks() / LocalDateTime::TicksPerSecond),
                static_cast<double>(639336132000000000 / LocalDateTime::TicksPerSecond), 2.0);
    engine::Clock::Reset();
}

}  // namespace
