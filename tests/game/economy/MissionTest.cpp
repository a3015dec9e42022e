/*
 * Runs the mission popup against a small table and checks who is paid, when, and what the save
 * holds afterwards. A reported kind goes through the popup to a matching row, which either pays at
 * once and opens the reward popup or, for work done in another app, leaves its id as the achieved
 * mark. A later call settles that mark. The fixture loads the table before it builds the popups,
 * and the table-driven cases share one save object, so they reset the completed list and the mark
 * before they act.
 */
#include <string>
#include <vector>

#include "data/MissionData.h"
#include "economy/MissionGetParts.h"
#include "economy/MissionItem.h"
#include "economy/MissionPopup.h"
#include "economy/MissionReward.h"
#include "economy/MissionWriteReview.h"
#include "engine/render/Text.h"
#include "game/app/MessageBoxFixture.h"

namespace {

// Two missions of one kind, two missions done in other apps, and a row naming no kind.
constexpr const char* Missions =
    "1,get_parts,MissionGetParts,Mission/GetParts,30,1\n"
    "2,get_parts_again,MissionGetParts,Mission/SaveCharacter,40,1\n"
    "6,follow,MissionFollowOfficial,Mission/FollowOfficial,100,0\n"
    "7,review,MissionWriteReview,Mission/WriteReview,100,0\n"
    "8,dance,MissionDanceParty,Mission/GetParts,70,1\n";

// The mission popup and reward popup built on the table above.
class MissionTest : public MessageBoxFixture {
  protected:
    void SetUp() override {
        MessageBoxFixture::SetUp();
        // A fatal assertion in SetUp keeps the test body from running, so no test works with a
        // missing table or popup.
        ASSERT_TRUE(MissionData::LoadData(Missions));
        reward = Build<MissionReward>("MissionReward");
        popup = Build<MissionPopup>("MissionPopup");
        ASSERT_NE(reward, nullptr);
        ASSERT_NE(popup, nullptr);
        saveData = SaveData::Instance();
    }
    // The row of mission `typeId`.
    MissionItem* Row(int32_t typeId) const {
        // A handle can come back empty, so it is tested before its row data is read.
        for (const auto& handle : popup->missionItems)
            if (MissionItem* item = handle.Get(); item && item->data->TypeId == typeId) return item;
        return nullptr;
    }

    MissionReward* reward = nullptr;
    MissionPopup* popup = nullptr;
    SaveData* saveData = nullptr;
};

// Progress is reported without opening the popup first. Missions 1 and 2 share a kind: once 1 is
// completed, another GetParts report pays nothing and 2 stays open.
TEST_F(MissionTest, ReportsReachTheFirstMissionOfTheirKindOnce) {
    struct Case {
        const char* name;
        std::vector<int32_t> completed;
        int32_t achievedBefore;
        MissionKind kind;
        // The change in the balance, not the balance itself; above zero it also means that the
        // reward popup must open.
        int32_t cookies;
        std::vector<int32_t> completedAfter;
        int32_t achievedAfter;
    };
    const std::vector<Case> cases = {
        {"first of a kind pays", {}, 0, MissionKind::GetParts, 30, {1}, 0},
        {"completed first one: the second never hears", {1}, 0, MissionKind::GetParts, 0, {1}, 0},
        {"other app: marked, not paid", {}, 0, MissionKind::WriteReview, 0, {}, 7},
        {"a later mark replaces an earlier", {}, 7, MissionKind::FollowOfficial, 0, {}, 6},
        {"a kind without a row", {}, 0, MissionKind::SaveBackground, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saveData->CompletedMissions.Clear();
        for (int32_t id : c.completed) saveData->CompletedMissions.Add(id);
        saveData->MissionAchieved(c.achievedBefore);
        const int32_t before = saveData->Cookie.Value();
        popup->ReportProgress(c.kind);
        EXPECT_EQ(saveData->Cookie.Value() - before, c.cookies);
        EXPECT_EQ(saveData->CompletedMissions.Members(), c.completedAfter);
        EXPECT_EQ(saveData->AchievedMission, c.achievedAfter);
        // The mark has to be in the preference store as well as in memory, or it would be lost if
        // the app ended in between.
        EXPECT_EQ(engine::Services::Get().Prefs().GetInt(SaveData::AchievedMissionKey),
                  c.achievedAfter);
        EXPECT_EQ(reward->IsOpened(), c.cookies > 0);
        if (reward->IsOpened()) {
            EXPECT_EQ(reward->requestText->GetText(), "Buy an item from the catalogue");
            EXPECT_EQ(reward->rewardText->GetText(), "30");
            // Left open, the popup would make IsOpened true for the next case even if that case
            // paid nothing.
            reward->Close();
        }
    }
    saveData->CompletedMissions.Clear();
    // The template form names a mission class instead of a kind and has to behave alike: the first
    // report pays, the second changes nothing.
    popup->ReportProgress<MissionGetParts>();
    ASSERT_TRUE(reward->IsOpened());
    reward->Close();
    const int32_t paid = saveData->Cookie.Value();
    popup->ReportProgress<MissionGetParts>();
    EXPECT_FALSE(reward->IsOpened());
    EXPECT_EQ(saveData->Cookie.Value(), paid);
}

// The mark is cleared whatever it names, but payment needs a row of a known kind that is not yet
// completed. Mark 7 with an empty list pays 100 cookies; mark 7 with 7 in the list pays 0 and logs
// a warning.
TEST_F(MissionTest, FocusPaysTheAchievedMarkOnlyWhenItNamesAnOpenMission) {
    struct Case {
        const char* name;
        int32_t achieved;
        std::vector<int32_t> completed;
        int32_t cookies;
        bool warned;
    };
    const std::vector<Case> cases = {
        {"no mark", 0, {}, 0, false},
        {"a mark of a review", 7, {}, 100, false},
        {"an id without a row", 42, {}, 0, true},
        {"already completed (merged save)", 7, {7}, 0, true},
        {"a row naming no kind", 8, {}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a warning from an earlier case would satisfy the check for this one.
        engine::Log::Clear();
        saveData->CompletedMissions.Clear();
        for (int32_t id : c.completed) saveData->CompletedMissions.Add(id);
        saveData->MissionAchieved(c.achieved);
        const int32_t before = saveData->Cookie.Value();
        popup->UpdateAchievedMission();
        EXPECT_EQ(saveData->Cookie.Value() - before, c.cookies);
        EXPECT_EQ(saveData->AchievedMission, 0);
        EXPECT_FALSE(engine::Services::Get().Prefs().HasStagedWrites());
        EXPECT_EQ(reward->IsOpened(), c.cookies > 0);
        EXPECT_EQ(engine::Log::Contains("mark cleared, nothing paid"), c.warned);
        if (c.cookies > 0) EXPECT_TRUE(saveData->CompletedMissions.Contains(c.achieved));
        if (reward->IsOpened()) reward->Close();
    }
}

TEST_F(MissionTest, ListShowsMarksGoTosAndARowWithoutAKind) {
    // Added before Open, so that the list comes up with mission 1 already completed.
    saveData->CompletedMissions.Add(1);
    popup->Open();
    EXPECT_TRUE(Row(1)->complete->ActiveSelf());
    EXPECT_FALSE(Row(1)->gotoButton->GetNode()->ActiveSelf());
    EXPECT_FALSE(Row(2)->complete->ActiveSelf());
    EXPECT_TRUE(Row(2)->gotoButton->GetNode()->ActiveSelf());
    EXPECT_EQ(Row(7)->requestText->GetText(), "Rate the app in the store");
    EXPECT_EQ(Row(7)->rewardValue->GetText(), "100");
    EXPECT_FALSE(Row(7)->getRewardButton->GetNode()->ActiveSelf());
    // A row with an unknown script name is still listed, but it has no model and so shows neither
    // a go-to button nor a completed mark.
    MissionItem* unknown = Row(8);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->MissionModel(), nullptr);
    EXPECT_FALSE(unknown->gotoButton->GetNode()->ActiveSelf());
    EXPECT_FALSE(unknown->complete->ActiveSelf());
    EXPECT_TRUE(engine::Log::Contains("ScriptName \"MissionDanceParty\" names no mission kind"));
    EXPECT_NE(dynamic_cast<MissionWriteReview*>(Row(7)->MissionModel()), nullptr);
    Click(Row(7)->gotoButton);
    EXPECT_FALSE(popup->IsOpened());
}

}  // namespace
