/*
 * Checks the friendship level table, whose six rows repeat for each episode of six levels.
 */
#include <gtest/gtest.h>

#include "friendship/ExpTable.h"

namespace {

TEST(ExpTableTest, RequirementsAndLineCountsRepeatPerEpisode) {
    struct Case {
        int32_t level;
        int32_t requiredExp;
        int32_t textCount;
        int32_t episode;
    };
    // Level 7 starts over with the values of level 1, and its episode is (7 - 1) / 6 = 1. Level 13
    // lies one past MaxLevel and is still answered, as the first level of episode 2, because a
    // finished record holds that level.
    const Case cases[] = {{1, 120, 5, 0},   {2, 270, 10, 0},  {3, 510, 15, 0},   {4, 750, 20, 0},
                          {5, 1050, 25, 0}, {6, 1410, 30, 0}, {7, 120, 5, 1},    {8, 270, 10, 1},
                          {9, 510, 15, 1},  {10, 750, 20, 1}, {11, 1050, 25, 1}, {12, 1410, 30, 1},
                          {13, 120, 5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(ExpTable::GetRequiredExp(c.level), c.requiredExp);
        EXPECT_EQ(ExpTable::GetNpcTextCount(c.level), c.textCount);
        EXPECT_EQ(ExpTable::EpisodeOfLevel(c.level), c.episode);
    }
    EXPECT_EQ(ExpTable::MaxLevel, 12);
    EXPECT_EQ(ExpTable::GetMaxLevelOfEpisode(0), 6);
    EXPECT_EQ(ExpTable::GetMaxLevelOfEpisode(1), 12);
    // A level below 1 (a damaged record) reads as level 1 instead of indexing before the table.
    EXPECT_EQ(ExpTable::GetRequiredExp(0), 120);
    EXPECT_EQ(ExpTable::GetNpcTextCount(-5), 5);
}

}  // namespace
