/*
 * Takes a friendship record through gaining experience, choosing the next line, finding the reward
 * of a level and paying for a line. The first tests work on plain records and lists without a
 * save. The last ones load small data tables and check that PayLine brings the steps together:
 * clovers, record and reward end up in the save at once.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/ColorVariationData.h"
#include "data/NpcData.h"
#include "data/PartsData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "friendship/FriendshipProgress.h"
#include "persistence/SaveData.h"
#include "support/FreshSaveFixture.h"

namespace {

using Kind = FriendshipProgress::NextKind;

// The NPC id 1 matches the row loaded by FriendshipPayLineTest, so PayLine can find the reward
// part of the record's NPC.
SaveDataNpcFriendship Record(int32_t level, int32_t exp, std::vector<int32_t> pool = {}) {
    SaveDataNpcFriendship record;
    record.npcId = 1;
    record.level = level;
    record.exp = exp;
    record.remainTextIds = std::move(pool);
    return record;
}

// One line gives 30 experience. Four lines from new make 120, just what level 1 needs, so the
// record reaches level 2 with 0 left; 90 and two lines make 150, which leaves 30. A level-up
// inside an episode keeps the pool of unsaid lines, while 1380 + 30 = 1410 at level 6 enters the
// next episode and empties it.
TEST(FriendshipProgressTest, GainsDecideLevelsFromExperience) {
    struct Case {
        const char* name;
        SaveDataNpcFriendship before;
        int gains;
        int32_t level;
        int32_t exp;
        std::vector<int32_t> reached;
        std::vector<int32_t> pool;
    };
    const Case cases[] = {
        {"four lines from new", Record(1, 0, {5}), 4, 2, 0, {2}, {5}},
        {"into the second episode", Record(6, 1380, {3, 4}), 1, 7, 0, {7}, {}},
        {"to the maximum", Record(12, 1380, {40}), 1, 13, 0, {13}, {}},
        {"nothing at the maximum", Record(13, 0, {}), 1, 13, 0, {}, {}},
        // Two lines while the bar still fills: one level-up, the second line's experience kept.
        {"two lines in one fill", Record(1, 90, {2}), 2, 2, 30, {2}, {2}},
        {"inside a level", Record(3, 100, {7, 8}), 1, 3, 130, {}, {7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // AddExp changes the record it is given, so each case works on a copy.
        SaveDataNpcFriendship record = c.before;
        std::vector<int32_t> reached;
        for (int i = 0; i < c.gains; ++i) {
            const FriendshipProgress::Gain gain = FriendshipProgress::AddExp(record);
            reached.insert(reached.end(), gain.reachedLevels.begin(), gain.reachedLevels.end());
        }
        EXPECT_EQ(record.level, c.level);
        EXPECT_EQ(record.exp, c.exp);
        EXPECT_EQ(reached, c.reached);
        EXPECT_EQ(record.remainTextIds, c.pool);
    }
}

TEST(FriendshipProgressTest, NextChoosesFreePaidOrNothing) {
    engine::Random::Seed(7);
    struct Case {
        const char* name;
        SaveDataNpcFriendship record;
        int32_t episode;
        int32_t clovers;
        Kind kind;
        int32_t firstLine;
        int32_t lastLine;
        size_t poolAfter;
    };
    const Case cases[] = {
        {"paid from a new pool", Record(1, 0), 0, 3, Kind::PaidLine, 1, 5, 4},
        {"paid from what is left", Record(2, 0, {9}), 0, 3, Kind::PaidLine, 9, 9, 0},
        {"short of clovers", Record(2, 0, {9}), 0, 2, Kind::NotEnoughClover, 0, 0, 1},
        {"an earlier episode", Record(8, 0, {33}), 0, 0, Kind::FreeLine, 1, 30, 1},
        {"at the maximum", Record(13, 0), 1, 0, Kind::FreeLine, 31, 60, 0},
        {"second episode", Record(7, 0), 1, 3, Kind::PaidLine, 31, 35, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveDataNpcFriendship record = c.record;
        const FriendshipProgress::NextChoice choice =
            FriendshipProgress::ChooseNext(record, c.episode, c.clovers);
        EXPECT_EQ(choice.kind, c.kind);
        EXPECT_GE(choice.lineId, c.firstLine);
        EXPECT_LE(choice.lineId, c.lastLine);
        EXPECT_EQ(record.remainTextIds.size(), c.poolAfter);
    }
}

// Level 4 has 20 lines, so 20 draws must use up exactly one filling of the pool. Multisets are
// compared because a set would hide a line said twice. The 99 clovers are passed anew with each
// call, so the draws never run short.
TEST(FriendshipProgressTest, APoolRefilledAtLevelFourSaysEachOfItsLinesOnce) {
    engine::Random::Seed(3);
    SaveDataNpcFriendship record = Record(4, 0);
    std::multiset<int32_t> said;
    for (int tap = 0; tap < 20; ++tap)
        said.insert(FriendshipProgress::ChooseNext(record, 0, 99).lineId);
    std::multiset<int32_t> lines;
    for (int32_t id = 1; id <= 20; ++id) lines.insert(id);
    EXPECT_EQ(said, lines);
    EXPECT_TRUE(record.remainTextIds.empty());
    // Emptied, it is filled again with the lines of the level at that moment.
    record.level = 5;
    // Level 5 has 25 lines; the call fills the pool and takes one, which leaves 24.
    FriendshipProgress::ChooseNext(record, 0, 99);
    EXPECT_EQ(record.remainTextIds.size(), 24u);
}

TEST(FriendshipProgressTest, RewardsArePositionsOfTheVariationList) {
    // Sized once and never grown, because the lists below hold pointers to its elements.
    std::vector<ColorVariationData> rows(16);
    std::vector<const ColorVariationData*> sixteen;
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].ColorVariationId = static_cast<int32_t>((i + 1) * 100000000 + 800580);
        sixteen.push_back(&rows[i]);
    }
    const std::vector<const ColorVariationData*> eleven(sixteen.begin(), sixteen.begin() + 11);
    struct Case {
        int32_t reachedLevel;
        const std::vector<const ColorVariationData*>* list;
        int32_t variationId;
    };
    // The reward stands at position level - 2, counted from 0. Level 2 gets the first variation,
    // level 7 the sixth (600800580) and level 13 the twelfth. With eleven variations level 13
    // points past the end and gives null, as does level 1, which is never reached by levelling up.
    // The loop shows null as 0, an id no row has.
    const Case cases[] = {{2, &sixteen, 100800580},   {7, &sixteen, 600800580},
                          {13, &sixteen, 1200800580}, {12, &eleven, 1100800580},
                          {13, &eleven, 0},           {1, &sixteen, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reachedLevel);
        const ColorVariationData* variation = FriendshipProgress::RewardOf(c.reachedLevel, *c.list);
        EXPECT_EQ(variation ? variation->ColorVariationId : 0, c.variationId);
    }
}

// The story's NPC with a reward coat of `variations` colour variations, and a loaded save.
class FriendshipPayLineTest : public FreshSaveFixture {
  protected:
    void Load(int variations) {
        ASSERT_TRUE(PartsData::LoadData("800580,i,outer_580,Outer,1,0,0,0,0,0,0,0,0,0,1,0"));
        std::string rows;
        // Builds ids of the same form as the list test above: k = 1 gives 100800580 and k = 11
        // gives 1100800580. The second column ties each of them to part 800580, which the NPC row
        // names in its last column.
        for (int k = 1; k <= variations; ++k)
            rows += std::to_string(k) + "00800580,800580,outer_580," + std::to_string(k) +
                    ",F8C29C,,,,,,0\n";
        ASSERT_TRUE(ColorVariationData::LoadData(rows));
        ASSERT_TRUE(NpcData::LoadData(
            "1,Npc/Name01,100904,FFE6D5,6B4A3A,C28C6A,icon_friendship_01,800580"));
        saveData = SaveData::Instance();
        saveData->Load();
    }
    // The three tables are static and would otherwise carry these rows into later tests.
    void TearDown() override {
        PartsData::LoadData("");
        ColorVariationData::LoadData("");
        NpcData::LoadData("");
        FreshSaveFixture::TearDown();
    }
    SaveData* saveData = nullptr;
};

// The line costs 3 of the 10 clovers, and 90 + 30 = 120 experience reaches level 2, whose reward
// is the first variation together with the part itself.
TEST_F(FriendshipPayLineTest, ALineIsPaidSavedAndRewardedTogether) {
    Load(16);
    saveData->Clover.SetValue(10);
    SaveDataNpcFriendship record = Record(1, 90, {3});
    const FriendshipProgress::Gain gain = FriendshipProgress::PayLine(*saveData, record);
    EXPECT_EQ(gain.reachedLevels, std::vector<int32_t>{2});
    // With no writes left staged, the payment has already reached the prefs; the clover count is
    // read from there and not from the SaveData object.
    EXPECT_FALSE(Prefs().HasStagedWrites());
    EXPECT_EQ(Prefs().GetInt("Clover"), 7);
    EXPECT_EQ(saveData->GetNpcFriendshipData(1), record);
    EXPECT_EQ(record.level, 2);
    EXPECT_TRUE(saveData->VariationColors.Contains(100800580));
    EXPECT_TRUE(saveData->PurchasedItems.Contains(800580));
    // At the maximum nothing is paid or saved.
    SaveDataNpcFriendship top = Record(13, 0);
    FriendshipProgress::PayLine(*saveData, top);
    EXPECT_EQ(Prefs().GetInt("Clover"), 7);
    EXPECT_EQ(saveData->GetNpcFriendshipData(1).level, 2);
}

// Reaching level 13 asks for a twelfth variation where only eleven exist, so the level still rises
// but no colour is given. The same level-up is made twice to show that the message is logged once.
// Three lines are paid in this test, 9 of the 10 clovers.
TEST_F(FriendshipPayLineTest, AShortRewardPartPaysNothingPastItsVariationsLoggedOnce) {
    Load(11);
    saveData->Clover.SetValue(10);
    for (int32_t level : {12, 12}) {
        SaveDataNpcFriendship record = Record(level, 1380);
        FriendshipProgress::PayLine(*saveData, record);
        EXPECT_EQ(record.level, 13);
    }
    EXPECT_EQ(saveData->VariationColors.Count(), 0);
    EXPECT_EQ(engine::Log::Count("reward part 800580 has 11 colour variations"), 1);
    // The other side of the limit: 1020 + 30 = 1050 reaches level 12, whose reward is the eleventh
    // and last variation.
    SaveDataNpcFriendship eleventh = Record(11, 1020);
    FriendshipProgress::PayLine(*saveData, eleventh);
    EXPECT_TRUE(saveData->VariationColors.Contains(1100800580));
}

}  // namespace
