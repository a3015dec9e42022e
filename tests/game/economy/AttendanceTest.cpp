/*
 * Tests the attendance calendar first through its static rules and then through the built popups.
 * The rules decide whether a day is due, which rows are a week's reward and which icons show it.
 * The popup tests write a set and a day into the save, open the calendar and click accept, then
 * compare the save, the analytics events and the reward popup. On parts days with something to
 * pay, the day is recorded only when the reward popup closes, so those tests check the state
 * before and after Close.
 */
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/GetItemPopup.h"
#include "data/PartsData.h"
#include "economy/Attendance.h"
#include "economy/AttendanceDailySlot.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/services/Clock.h"
#include "game/app/MessageBoxFixture.h"

namespace {

// Local seconds of "YYYY-MM-DD HH:MM:SS" as a stored date.
LocalDateTime At(const char* text) {
    // The result of Parse is used without a check, so the text must be a date that Parse can read.
    return LocalDateTime::FromLocalSeconds(*engine::Clock::Parse(text));
}

TEST(AttendanceDueTest, DueOnlyOnALaterCalendarDate) {
    struct Case {
        const char* name;
        LocalDateTime last;
        const char* now;
        bool due;
    };
    // The date decides, not the hours passed: one minute across midnight is due, while almost 24
    // hours within one date is not. A clock set back gives an earlier date, which is not due
    // either.
    const std::vector<Case> cases = {
        {"never taken", LocalDateTime(), "2027-01-04 09:00:00", true},
        {"23:59 then 00:00", At("2027-01-04 23:59:00"), "2027-01-05 00:00:00", true},
        {"00:00 then 23:59 the same day", At("2027-01-04 00:00:00"), "2027-01-04 23:59:59", false},
        {"clock set back a day", At("2027-01-04 12:00:00"), "2027-01-03 12:00:00", false},
        {"three days skipped", At("2027-01-04 12:00:00"), "2027-01-08 08:00:00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Attendance::CanAttendance(c.last, At(c.now)), c.due);
    }
}

// Table rows made for one set index.
PartsData Row(int32_t id, PartType type, int32_t setIndex, const char* icon) {
    // Only the fields that the reward rules are tested with get a value, and the rest keep their
    // defaults.
    PartsData row;
    row.TypeId = id;
    row.PartType = type;
    row.SetId = 9;
    row.SetIndex = setIndex;
    row.IconName = icon;
    return row;
}

TEST(AttendanceRewardRowsTest, RolesByPartTypeLaterRowsWin) {
    const PartsData front = Row(1, PartType::HairFront, 3, "front");
    const PartsData back = Row(2, PartType::HairBack, 3, "back");
    const PartsData top = Row(3, PartType::Top, 3, "top");
    const PartsData otherWeek = Row(4, PartType::Shoe, 4, "shoe");
    struct Case {
        const char* name;
        std::vector<const PartsData*> items;
        const PartsData* main;
        const PartsData* backHair;
    };
    // The week asked for is 3, so the shoe of week 4 must never be chosen. HairBack fills its own
    // role, and every other type goes to main, where the later row wins: front and then top gives
    // top.
    const std::vector<Case> cases = {
        {"back hair second", {&front, &back}, &front, &back},
        {"back hair first", {&back, &front}, &front, &back},
        {"a later row replaces an earlier", {&front, &top, &back}, &top, &back},
        {"only back hair", {&back, &otherWeek}, nullptr, &back},
        {"none for the week", {&otherWeek}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Attendance::RewardRows rows = Attendance::ChooseRewardRows(c.items, 3);
        // Compares addresses, so the result must point at the very rows that were passed in.
        EXPECT_EQ(rows.main, c.main);
        EXPECT_EQ(rows.backHair, c.backHair);
    }
}

TEST(AttendanceRewardRowsTest, PicturesPreferOnePlusIcon) {
    const PartsData front = Row(1, PartType::HairFront, 3, "front");
    const PartsData back = Row(2, PartType::HairBack, 3, "back");
    struct Case {
        const char* name;
        Attendance::RewardRows rows;
        std::set<std::string> shipped;
        std::vector<std::string> names;
    };
    // The shipped set stands for the icons that exist. A plus icon shows both parts in one
    // picture, so a single name is enough when either part has one, and the main part's is tried
    // first.
    const std::vector<Case> cases = {
        {"main part's plus icon", {&front, &back}, {"front_plus", "back_plus"}, {"front_plus"}},
        {"back hair's plus icon", {&front, &back}, {"back_plus"}, {"back_plus"}},
        {"no plus icon: both", {&front, &back}, {}, {"front", "back"}},
        {"one part", {&front, nullptr}, {}, {"front"}},
        {"back hair alone", {nullptr, &back}, {}, {"back"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Attendance::RewardIconNames(
                      c.rows, [&](const std::string& name) { return c.shipped.count(name) > 0; }),
                  c.names);
    }
}

// The shipped attendance popup and reward popup on the main scene object, English phrases.
class AttendanceTest : public MessageBoxFixture {
  protected:
    // The fixture's own SetUp runs first, because the popups are built on what it prepares.
    void SetUp() override {
        MessageBoxFixture::SetUp();
        reward = Build<GetItemPopup>("GetItemPopup");
        attendance = Build<Attendance>("Attendance");
        ASSERT_NE(reward, nullptr);
        ASSERT_NE(attendance, nullptr);
        saveData = SaveData::Instance();
        ASSERT_NE(saveData, nullptr);
        analytics->SetAnalyticsInitialized(true);
    }
    // Puts the save at day `index` of set `setId`, opens the popup and takes the day.
    void Take(int32_t setId, int32_t index) {
        // Set and day are written before Open, so that the popup starts from them.
        saveData->AttendanceSetId.SetValue(setId);
        saveData->AttendanceIndex.SetValue(index);
        attendance->Open();
        Click(attendance->acceptButton);
    }
    // The last "attendance" event's parameters.
    engine::Analytics::Params LastEvent() const {
        engine::Analytics::Params last;
        // Goes through all events without stopping, so the last match remains. The result is empty
        // if no such event was sent.
        for (const auto& event : engine::Services::Get().analytics.Events())
            if (event.name == "attendance") last = event.params;
        return last;
    }
    // The slot of day `day`.
    AttendanceDailySlot* Slot(int day) const {
        // The slots are found by node name, with days counted from 1. A missing node gives null.
        engine::Node* node =
            engine::World::Instance().FindNode("AttendanceDailySlot_" + std::to_string(day));
        return node ? node->GetComponent<AttendanceDailySlot>() : nullptr;
    }

    GetItemPopup* reward = nullptr;
    Attendance* attendance = nullptr;
    SaveData* saveData = nullptr;
};

TEST_F(AttendanceTest, RecordingMovesDayAndSetAfterSendingTheOldValues) {
    struct Case {
        const char* name;
        int32_t setId, index;
        std::vector<int32_t> owned;
        int32_t cookies;
        int32_t nextSet, nextIndex;
        const char* eventSet;
        const char* eventIndex;
    };
    // Days 0 and 29 lie outside 1 to 28 and are first brought into range: 0 becomes day 1, and 29
    // becomes day 1 of the next set. The event carries the day after that step but before moving
    // on, so 29 in set 1 sends set 2, day 1 and leaves the save at day 2.
    const std::vector<Case> cases = {
        {"day 6 to 7", 1, 6, {}, 10, 1, 7, "1", "6"},
        {"day 28, parts owned: bonus, next set", 1, 28, {1100090}, 0, 2, 1, "1", "28"},
        {"day 0 is taken as day 1", 1, 0, {}, 10, 1, 2, "1", "1"},
        {"day 29 is the next set's day 1", 1, 29, {}, 10, 2, 2, "2", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int32_t id : c.owned) saveData->PurchaseItem(id, false);
        // Read after the purchases, so that the difference covers just what taking the day pays.
        const int32_t before = saveData->Cookie.Value();
        Take(c.setId, c.index);
        EXPECT_EQ(saveData->Cookie.Value() - before, c.cookies);
        EXPECT_EQ(saveData->AttendanceSetId.Value(), c.nextSet);
        EXPECT_EQ(saveData->AttendanceIndex.Value(), c.nextIndex);
        EXPECT_EQ(LastEvent(),
                  (engine::Analytics::Params{{"set_id", c.eventSet}, {"set_index", c.eventIndex}}));
        EXPECT_FALSE(attendance->IsOpened());
        EXPECT_FALSE(saveData->LastAttendanceDate.IsZero());
        // Day 28 leaves the bonus showing in the reward popup, which has to be closed before the
        // next case.
        if (reward->IsOpened()) reward->Close();
    }
}

TEST_F(AttendanceTest, PartsDaysPayEachRowNotOwnedAndRecordWhenTheRewardCloses) {
    struct Case {
        const char* name;
        int32_t index;
        std::vector<int32_t> owned;
        std::vector<int32_t> paid;
        bool rewardShown;
    };
    // Day 7 has one row to pay and day 21 has two, a front and a back hair. Ownership is judged
    // for each row, so having the front hair does not hold back the back hair.
    const std::vector<Case> cases = {
        {"day 7", 7, {}, {700090}, true},
        {"day 7 owned: recorded at once", 7, {700090}, {}, false},
        {"day 21 both hairs", 21, {}, {500090, 600090}, true},
        {"day 21 front owned: back hair still paid", 21, {500090}, {600090}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one save, so parts paid by an earlier case would otherwise count as
        // owned.
        saveData->PurchasedItems.Clear();
        for (int32_t id : c.owned) saveData->PurchaseItem(id, false);
        Take(1, c.index);
        for (int32_t id : c.paid) EXPECT_TRUE(saveData->PurchasedItems.Contains(id)) << id;
        EXPECT_EQ(reward->IsOpened(), c.rewardShown);
        // While the reward is showing, the save still holds the old day. With nothing to pay there
        // is no popup to wait for, and the day has already moved on.
        EXPECT_EQ(saveData->AttendanceIndex.Value(), c.rewardShown ? c.index : c.index + 1);
        if (reward->IsOpened()) reward->Close();
        EXPECT_EQ(saveData->AttendanceIndex.Value(), c.index + 1);
    }
}

TEST_F(AttendanceTest, DayTwentyEightPaysTheBonusInASecondPopupThenTheNextSet) {
    Take(1, 28);
    EXPECT_TRUE(saveData->PurchasedItems.Contains(1100090));
    // The bonus part must not be paid yet, as the popup is still showing the day's own reward.
    EXPECT_FALSE(saveData->PurchasedItems.Contains(1000120));
    // The first Close pays the bonus, opens the popup again for it and moves the save to day 1 of
    // set 2. The second Close then leaves it shut.
    reward->Close();
    EXPECT_TRUE(reward->IsOpened());
    EXPECT_TRUE(saveData->PurchasedItems.Contains(1000120));
    EXPECT_EQ(saveData->AttendanceSetId.Value(), 2);
    EXPECT_EQ(saveData->AttendanceIndex.Value(), 1);
    reward->Close();
    EXPECT_FALSE(reward->IsOpened());
}

TEST_F(AttendanceTest, ASetWithoutRowsClosesAndRecordsNothing) {
    // No parts belong to set 99. Day 3 would be a plain cookie day in a set that exists, yet here
    // neither the day nor the date may change.
    Take(99, 3);
    EXPECT_FALSE(attendance->IsOpened());
    EXPECT_FALSE(reward->IsOpened());
    EXPECT_EQ(saveData->AttendanceIndex.Value(), 3);
    EXPECT_TRUE(saveData->LastAttendanceDate.IsZero());
}

TEST_F(AttendanceTest, CalendarShowsDaysChecksAndWeeklyParts) {
    saveData->AttendanceIndex.SetValue(8);
    attendance->Open();
    EXPECT_EQ(attendance->setName->GetText(), "SET NO.1");
    // Day 8 is the current day and 9 the first one after it, so the edge of the checks is covered.
    // Days 21 and 28 are multiples of 7, which show parts instead of cookies.
    for (int day : {1, 8, 9, 21, 28}) {
        SCOPED_TRACE(day);
        AttendanceDailySlot* slot = Slot(day);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->day->GetText(), "DAY" + std::to_string(day));
        EXPECT_EQ(slot->check->ActiveSelf(), day <= 8);
        EXPECT_EQ(slot->cookie->ActiveSelf(), day % 7 != 0);
    }
    // Day 21 pays two hairs, but the plus icon covers both, so the second picture stays hidden.
    EXPECT_EQ(Slot(21)->partsIcon1->GetSprite(),
              AssetLoader::GetItemIconSprite("icon_hair_front_090_plus"));
    EXPECT_FALSE(Slot(21)->partsIcon2->GetNode()->ActiveSelf());
    EXPECT_EQ(Slot(7)->partsIcon1->GetSprite(), AssetLoader::GetItemIconSprite("icon_top_090"));
    // The current day's check is active but has a scale of 0 right after opening.
    EXPECT_FLOAT_EQ(Slot(8)->check->Rect().LocalScale().x, 0.0f);
    EXPECT_EQ(attendance->bonusIcon->GetSprite(), AssetLoader::GetItemIconSprite("icon_hat_120"));
    // Opens the calendar a second time with an earlier day. The slots must not pile up beyond 28,
    // and the check on day 8 from the first opening must be gone.
    attendance->Close();
    saveData->AttendanceIndex.SetValue(2);
    attendance->Open();
    EXPECT_EQ(engine::World::Instance().FindObjectsOfType<AttendanceDailySlot>(true).size(), 28u);
    EXPECT_TRUE(Slot(1)->check->ActiveSelf());
    EXPECT_FALSE(Slot(8)->check->ActiveSelf());
}

}  // namespace
