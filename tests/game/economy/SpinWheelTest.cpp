/*
 * Checks the spin wheel in its separate parts: the chance of an offer, the turning motion, the
 * weighted choice of a segment and the payment. The motion is stepped by hand and the choice is
 * fed seeded draws, so neither depends on real time or luck. A segment number is what the parts
 * have in common: the choice returns one, the motion takes one as its target, and the prize code
 * stores one as pending until it is paid.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "economy/RandomBoxLots.h"
#include "economy/RandomBoxPool.h"
#include "economy/SpinWheel.h"
#include "economy/SpinWheelMenu.h"
#include "economy/SpinWheelMotion.h"
#include "economy/SpinWheelPrize.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "game/economy/EconomyFixture.h"

namespace {

TEST(SpinWheelTest, OfferChanceGrowsTenPercentEveryThirtySeconds) {
    struct Case {
        float seconds;
        int32_t level, percent;
    };
    // The level counts full spans of 30 seconds, rounded down, and the percentage is ten times
    // that, held between 0 and 100. At 95 seconds they are 3 and 30; at -1 the level is -1, not 0,
    // and the chance 0.
    const std::vector<Case> cases = {{0, 0, 0},      {29.98f, 0, 0},   {30, 1, 10},
                                     {95, 3, 30},    {299, 9, 90},     {300, 10, 100},
                                     {305, 10, 100}, {9000, 300, 100}, {-1, -1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(SpinWheelMenu::ChanceLevel(c.seconds), c.level) << c.seconds;
        EXPECT_EQ(SpinWheelMenu::OfferPercent(c.seconds), c.percent) << c.seconds;
    }
}

// Turns a wheel of 8 segments at `fps` until it stops; returns the steps taken.
int TurnToStop(SpinWheelMotion& motion, int32_t segment, float fps) {
    motion.Start(segment, 8, {});
    // The step that reaches the stop is not counted, and the cap ends the loop if the wheel keeps
    // turning.
    int steps = 0;
    while (!motion.Advance(1.0f / fps) && steps < 100000) ++steps;
    return steps;
}

TEST(SpinWheelTest, EverySegmentStopsOnItsMiddleUnderThePointer) {
    for (float fps : {60.0f, 30.0f}) {
        for (int32_t segment = 0; segment < 8; ++segment) {
            SpinWheelMotion motion;
            const int steps = TurnToStop(motion, segment, fps);
            // The angle runs towards negative values and drops whole turns, which SpinCount keeps.
            // Segment 3 stops at -22.5 - 135 = -157.5.
            const float middle = -22.5f - 45.0f * static_cast<float>(segment);
            EXPECT_NEAR(motion.RotationSpin(), middle, 0.5f) << fps << " fps, segment " << segment;
            EXPECT_EQ(motion.SpinCount(), 5) << fps << " fps, segment " << segment;
            EXPECT_FALSE(motion.IsTurning());
            // Five whole turns of 8 segments and the chosen one's, each ticked once.
            EXPECT_EQ(motion.SegmentsEntered(), 41 + segment) << fps << " fps, segment " << segment;
            // About 2.7 s at full speed and 6.8 s slowing down.
            EXPECT_GT(steps / fps, 5.5f);
            EXPECT_LT(steps / fps, 10.5f);
        }
    }
}

TEST(SpinWheelTest, SlowsFromFullSpeedToTheLeastOverTheLastTwoTurns) {
    SpinWheelMotion motion;
    motion.Start(3, 8, {});
    const float dt = 1.0f / 60;
    float before = motion.RotationSpin();
    std::vector<float> speeds;
    while (motion.IsTurning()) {
        const int32_t turns = motion.SpinCount();
        motion.Advance(dt);
        // When a turn is completed the angle jumps back towards 0, and the added 360 makes up for
        // it: from -356 to -2.67 gives -353.33 + 360 = 6.67 degrees, which is 400 a second at 60
        // steps.
        speeds.push_back(
            ((before - motion.RotationSpin()) + 360.0f * (motion.SpinCount() - turns)) / dt);
        before = motion.RotationSpin();
    }
    // Makes sure that the index size() - 2 below exists.
    ASSERT_GT(speeds.size(), 10u);
    EXPECT_NEAR(speeds.front(), 400, 0.5f);
    // The last step may be cut short on the middle of the segment; the one before is near 40.
    EXPECT_NEAR(speeds[speeds.size() - 2], 40, 3);
    // The final step is left out because it may be shortened; the 0.5 leaves room for rounding in
    // the angle differences.
    for (size_t i = 1; i + 1 < speeds.size(); ++i)
        EXPECT_LE(speeds[i], speeds[i - 1] + 0.5f) << "step " << i;
}

TEST(SpinWheelTest, FlapRisesOverTheFirstQuarterOfASegmentAndRests) {
    struct Case {
        float rotation, flap;
    };
    // Wheel angles (turning towards negative ones) with 45-degree segments.
    const std::vector<Case> cases = {
        {0, 0},      {-5.625f, 22.5f}, {-11.25f, 45},     {-16.875f, 22.5f},
        {-22.5f, 0}, {-40, 0},         {-50.625f, 22.5f}, {-359, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(SpinWheelMotion::FlapRotationAt(c.rotation, 45), c.flap, 1e-3f) << c.rotation;
}

// Wins of each segment in `spins` seeded draws.
std::vector<int> Wins(const std::vector<int32_t>& chances, int spins) {
    // The same seed on each call gives all cases the same draws, so they differ by their weights
    // alone.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int32_t> draw(0, 999);
    std::vector<int> wins(chances.size(), 0);
    for (int i = 0; i < spins; ++i) {
        const int32_t segment = SpinWheel::ChooseSegment(chances, draw(random));
        if (segment >= 0) ++wins[segment];
    }
    return wins;
}

// A segment's share is its weight over the sum of weights. A weight of -1 counts as 0 and is
// warned about; if all are 0, the segments share equally, also with a warning. With 3 to 1, 80000
// spins give about 60000 and 20000 wins.
TEST(SpinWheelTest, WeightsDecideTheShareOfEachSegment) {
    engine::Log::SetConsole(false);
    struct Case {
        const char* name;
        std::vector<int32_t> chances;
        // The expected share of each segment, in eighths.
        std::vector<double> eighths;
        bool warns;
    };
    const std::vector<Case> cases = {
        {"all 1", {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}, false},
        {"segment 7 at 0",
         {1, 1, 1, 1, 1, 1, 1, 0},
         {8. / 7, 8. / 7, 8. / 7, 8. / 7, 8. / 7, 8. / 7, 8. / 7, 0},
         false},
        {"all 0", {0, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1}, true},
        {"segment 0 at -1",
         {-1, 1, 1, 1, 1, 1, 1, 1},
         {0, 8. / 7, 8. / 7, 8. / 7, 8. / 7, 8. / 7, 8. / 7, 8. / 7},
         true},
        {"3 to 1", {3, 1, 0, 0, 0, 0, 0, 0}, {6, 2, 0, 0, 0, 0, 0, 0}, false},
    };
    const int spins = 80000;
    for (const Case& c : cases) {
        engine::Log::Clear();
        const std::vector<int> wins = Wins(c.chances, spins);
        for (size_t i = 0; i < wins.size(); ++i) {
            // For seven equal weights this is 80000 * (8 / 7) / 8, about 11429 wins, with 5
            // percent or 571 allowed either way.
            const double expected = spins * c.eighths[i] / 8;
            if (expected == 0)
                EXPECT_EQ(wins[i], 0) << c.name << ", segment " << i;
            else
                EXPECT_NEAR(wins[i], expected, expected * 0.05) << c.name << ", segment " << i;
        }
        EXPECT_EQ(engine::Log::Contains("SpinWheel:"), c.warns) << c.name;
    }
    EXPECT_EQ(SpinWheel::ChooseSegment({}, 0), -1);
    // The highest draw still finds a segment.
    EXPECT_EQ(SpinWheel::ChooseSegment({1, 1, 1}, 999), 2);
    // Even the highest draw must not land on a last segment of weight 0.
    EXPECT_EQ(SpinWheel::ChooseSegment({1, 1, 0}, 999), 1);
}

TEST(SpinWheelTest, OddSegmentsPayCookiesAndEvenOnesADraw) {
    struct Case {
        int32_t segment, cookies;
        bool draw;
    };
    // Segment 9 is odd but beyond the eight of the wheel, so it pays neither cookies nor a draw.
    const std::vector<Case> cases = {{0, 0, true},    {1, 40, false},   {2, 0, true},
                                     {3, 500, false}, {4, 0, true},     {5, 80, false},
                                     {6, 0, true},    {7, 3000, false}, {9, 0, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(SpinWheelPrize::CookiesFor(c.segment), c.cookies) << c.segment;
        EXPECT_EQ(SpinWheelPrize::IsDraw(c.segment), c.draw) << c.segment;
    }
}

class SpinWheelPrizeTest : public EconomyFixture {};

TEST_F(SpinWheelPrizeTest, PayingClearsThePendingPrizeWithThePayment) {
    RandomBoxPool pool([](int) { return 0; });
    pool.Build(*saveData);
    engine::PrefStore& prefs = engine::Services::Get().Prefs();
    const int32_t cookies = saveData->Cookie.Value();
    int gifts = 0;
    // Pay leaves the draw to this callback, and the count shows whether it was called.
    const auto gift = [&] {
        ++gifts;
        EXPECT_TRUE(RandomBoxLots(pool).Gift(*saveData).has_value());
    };

    SpinWheelPrize::StorePending(3);
    EXPECT_EQ(SpinWheelPrize::Pending(), 3);
    // The default of -1 tells a missing key from segment 0, which is a valid prize.
    EXPECT_EQ(prefs.GetInt(SpinWheelPrize::PendingKey, -1), 3);
    // Segment 3 pays 500 cookies without the callback. Its pending entry has to go in the same
    // flush, or a restart in between could pay it again.
    SpinWheelPrize::Pay(*saveData, 3, gift);
    EXPECT_EQ(saveData->Cookie.Value(), cookies + 500);
    EXPECT_EQ(gifts, 0);
    EXPECT_FALSE(SpinWheelPrize::Pending().has_value());
    EXPECT_FALSE(prefs.HasStagedWrites());

    // A draw charges nothing, leaves the daily free draw due and pays the prize's clover.
    const std::string freeDate = prefs.GetString(SaveData::LastFreeRandomBoxDateKey, "");
    SpinWheelPrize::StorePending(2);
    SpinWheelPrize::Pay(*saveData, 2, gift);
    EXPECT_EQ(gifts, 1);
    EXPECT_EQ(saveData->Cookie.Value(), cookies + 500);
    EXPECT_GE(saveData->Clover.Value(), 1);
    EXPECT_EQ(prefs.GetString(SaveData::LastFreeRandomBoxDateKey, ""), freeDate);
    EXPECT_FALSE(SpinWheelPrize::Pending().has_value());
    EXPECT_FALSE(prefs.HasStagedWrites());
}

}  // namespace
