/*
 * Runs the daily attendance calendar: it opens when the main scene starts on a later day than the
 * last attendance, shows the current reward set and pays the day's reward on accept. OnOpened
 * repairs the stored day and collects the set's parts in setItems, which the calendar and the
 * payment both read. Accepting pays cookies or parts; a parts payment goes on to CheckBonus, which
 * pays the bonus after the set's last day. Each completed payment ends in RecordDay, which moves
 * the saved day and set forward.
 */
#include "economy/Attendance.h"

#include <memory>

#include "app/GetItemPopup.h"
#include "app/MainScene.h"
#include "app/ShellEvents.h"
#include "character/Character.h"
#include "data/AssetLoader.h"
#include "data/GameConst.h"
#include "data/PartsData.h"
#include "economy/AttendanceDailySlot.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/services/Services.h"
#include "persistence/SaveBatch.h"
#include "persistence/SaveData.h"
#include "platform/AnalyticsManager.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(Attendance)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(Attendance, "",
                      {{"character", Node, true},
                       {"bonusIcon", Node, true},
                       {"setName", Node, true},
                       {"dailySlots", Node, true},
                       {"acceptButton", Node, true}})

void Attendance::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    character = binder.Find<Character>(fields, "character");
    bonusIcon = binder.Find<engine::Image>(fields, "bonusIcon");
    setName = binder.Find<engine::Text>(fields, "setName");
    dailySlots = binder.FindNode(fields, "dailySlots");
    acceptButton = binder.Find<UIButton>(fields, "acceptButton");
}

void Attendance::Awake() {
    Popup<Attendance>::Awake();
    mainSceneStarted = ShellEvents::MainSceneStarted.Subscribe([this](const Signal&) {
        if (CanAttendance()) Open();
    });
}

void Attendance::InitializeSelf() {
    if (acceptButton) acceptButton->onPointerClick = [this] { OnClickAccept(); };
}

// Compares calendar days, not elapsed hours: 23:59 to 00:01 the next day gives 1 and counts, while
// 00:01 to 23:59 on one day gives 0. A clock set back to an earlier day gives a negative
// difference and does not count.
bool Attendance::CanAttendance(LocalDateTime last, LocalDateTime now) {
    return now.DayNumber() - last.DayNumber() > 0;
}

bool Attendance::CanAttendance() const {
    const SaveData* saveData = SaveData::Instance();
    return saveData && CanAttendance(saveData->LastAttendanceDate, LocalDateTime::Now());
}

std::string Attendance::Format(std::string_view key, int value) {
    std::string line = engine::Services::Get().localization.GetPhrase(key);
    // Only the first "{0}" is replaced (3 is its length); a phrase without one is returned as it
    // is.
    if (const size_t at = line.find("{0}"); at != std::string::npos)
        line.replace(at, 3, std::to_string(value));
    return line;
}

// Splits the rows of one SetIndex into back hair and everything else, since a hair reward can
// consist of two parts. Either field may stay null, and if several rows fit the same field the
// last one in `items` wins.
Attendance::RewardRows Attendance::ChooseRewardRows(const std::vector<const PartsData*>& items,
                                                    int setIndex) {
    RewardRows rows;
    for (const PartsData* row : items) {
        if (row->SetIndex != setIndex) continue;
        (row->PartType == PartType::HairBack ? rows.backHair : rows.main) = row;
    }
    return rows;
}

std::vector<std::string> Attendance::RewardIconNames(
    const RewardRows& rows, const std::function<bool(const std::string&)>& iconExists) {
    // A combined icon, looked up for the main row first, stands for the whole reward, so it is
    // returned alone. Without one, each row present gives its own icon, at most two names.
    for (const PartsData* row : {rows.main, rows.backHair}) {
        if (!row) continue;
        const std::string plus = row->IconName + PlusIconSuffix;
        if (iconExists(plus)) return {plus};
    }
    std::vector<std::string> names;
    for (const PartsData* row : {rows.main, rows.backHair})
        if (row) names.push_back(row->IconName);
    return names;
}

// Brings the stored day back into 1 to 28 before anything uses it. A stored 29 becomes day 1 of
// the next set; a stored 0 becomes day 1 of the same set, as 0 would otherwise pass for a multiple
// of the parts cycle in OnClickAccept.
void Attendance::MendAttendanceIndex() {
    SaveData* saveData = SaveData::Instance();
    if (!saveData) return;
    const int32_t index = saveData->AttendanceIndex.Value();
    if (index >= 1 && index <= GameConst::AttendanceSetCompleteDays) return;
    engine::Log::Warning("Attendance: stored day " + std::to_string(index) +
                         " is outside 1 to 28; taking it as day 1" +
                         (index > GameConst::AttendanceSetCompleteDays ? " of the next set" : ""));
    SaveBatch operation;
    if (index > GameConst::AttendanceSetCompleteDays)
        saveData->AttendanceSetId.SetValue(saveData->AttendanceSetId.Value() + 1);
    saveData->AttendanceIndex.SetValue(1);
}

void Attendance::OnOpened() {
    Popup<Attendance>::OnOpened();
    // Must come before the set id is read below, because mending can move on to the next set.
    MendAttendanceIndex();
    setItems.clear();
    const SaveData* saveData = SaveData::Instance();
    const int32_t setId = saveData ? saveData->AttendanceSetId.Value() : 1;
    for (int i = 0; i < PartsData::Size(); ++i)
        if (const PartsData* row = PartsData::At(i); row->SetId == setId) setItems.push_back(row);
    // A set id for which the parts table has no rows closes the popup at once: nothing is paid and
    // the day is not recorded.
    if (setItems.empty()) {
        engine::Log::Info("Attendance: set " + std::to_string(setId) + " has no rewards");
        Close();
        return;
    }
    BuildCalendar();
}

void Attendance::BuildCalendar() {
    const SaveData* saveData = SaveData::Instance();
    const int today = saveData ? saveData->AttendanceIndex.Value() : 1;
    // The slots are created once and reused at later openings; if the template was missing, the
    // list is still empty and the next opening tries again.
    if (slots.empty() && dailySlots) {
        const nlohmann::json* layout = AssetLoader::GetUI(SlotTemplate);
        if (!layout) engine::Log::Warning("Attendance: no day slot template");
        for (int day = 1; layout && day <= GameConst::AttendanceSetCompleteDays; ++day) {
            engine::Node* node =
                engine::LayoutLoader::Instantiate(*layout, dailySlots, SlotTemplate);
            if (node) node->SetName(std::string(SlotTemplate) + "_" + std::to_string(day));
            AttendanceDailySlot* slot = node ? node->GetComponent<AttendanceDailySlot>() : nullptr;
            // Added even when null, so that position i keeps standing for day i + 1.
            slots.emplace_back(slot);
        }
    }
    for (size_t i = 0; i < slots.size(); ++i)
        if (AttendanceDailySlot* slot = slots[i].Get())
            slot->Initialize(static_cast<int>(i) + 1, today, setItems);
    if (setName)
        setName->SetText(Format(SetNameKey, saveData ? saveData->AttendanceSetId.Value() : 1));
    if (character) {
        // Clears the parts first so that none from an earlier set stay on when the character is
        // dressed in this set's rewards, bonus included.
        character->ResetAllParts();
        for (const PartsData* row : setItems) character->ChangePartsItem(row->PartType, *row, 0);
    }
    if (bonusIcon) {
        const RewardRows bonus = ChooseRewardRows(setItems, GameConst::AttendanceSetBonusIndex);
        const PartsData* row = bonus.main ? bonus.main : bonus.backHair;
        bonusIcon->GetNode()->SetActive(row != nullptr);
        if (row) bonusIcon->SetSprite(AssetLoader::GetItemIconSprite(row->IconName));
    }
}

void Attendance::OnClickAccept() {
    SaveData* saveData = SaveData::Instance();
    if (!saveData || !IsOpened()) return;
    const int dayIndex = saveData->AttendanceIndex.Value();
    // Days that are not a multiple of the cycle pay cookies. On the others the quotient is the
    // SetIndex: with parts on days 7, 14, 21 and 28, day 21 gives 3.
    if (dayIndex % GameConst::AttendancePartsRewardCycle != 0) {
        PayCookies(dayIndex);
    } else {
        const RewardRows rows =
            ChooseRewardRows(setItems, dayIndex / GameConst::AttendancePartsRewardCycle);
        rewardItemData1 = rows.main;
        rewardItemData2 = rows.backHair;
        if (!rows.main && !rows.backHair) {
            engine::Log::Warning("Attendance: day " + std::to_string(dayIndex) + " of set " +
                                 std::to_string(saveData->AttendanceSetId.Value()) +
                                 " has no reward row; paying cookies");
            PayCookies(dayIndex);
        } else if (!PayParts(rows, dayIndex, true, [this, dayIndex] { CheckBonus(dayIndex); })) {
            // PayParts returned false because every row was already owned, so it neither opened a
            // popup nor ran the callback; the day still has to be finished here.
            CheckBonus(dayIndex);
        }
    }
    Close();
}

void Attendance::PayCookies(int dayIndex) {
    SaveData* saveData = SaveData::Instance();
    {
        // One batch covers both the cookies and the day's record, so the two changes belong to one
        // save operation. RecordDay advances the stored index, which is why the popup below gets
        // the `dayIndex` read beforehand.
        SaveBatch operation;
        saveData->Cookie.SetValue(saveData->Cookie.Value() + GameConst::AttendanceCookieCount);
        RecordDay();
    }
    if (GetItemPopup* popup = GetItemPopup::Instance())
        popup->Open(GameConst::AttendanceCookieCount, dayIndex,
                    engine::Services::Get().localization.GetPhrase(RewardTextKey), nullptr);
}

// Buys the rows and shows them in the item popup; false when nothing was bought. A non-null
// `closed` leaves recording the day to that callback, while null records it here. With
// `skipOwned`, a day whose parts were bought but never recorded can be accepted again without
// buying them twice.
bool Attendance::PayParts(const RewardRows& rows, int dayIndex, bool skipOwned,
                          std::function<void()> closed) {
    SaveData* saveData = SaveData::Instance();
    bool paid = false;
    {
        SaveBatch operation;
        for (const PartsData* row : {rows.main, rows.backHair}) {
            if (!row || (skipOwned && saveData->PurchasedItems.Contains(row->TypeId))) continue;
            saveData->PurchaseItem(row->TypeId, false);
            paid = true;
        }
        // The bonus is recorded with its payment, in the same flush.
        if (!closed) RecordDay();
    }
    if (!paid) return false;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (const std::string& name : RewardIconNames(rows, [](const std::string& icon) {
             return AssetLoader::GetItemIconSprite(icon) != nullptr;
         }))
        sprites.push_back(AssetLoader::GetItemIconSprite(name));
    // At least one row is set here, since `paid` becomes true only for a non-null row.
    const PartsData& first = rows.main ? *rows.main : *rows.backHair;
    // Without a popup the callback runs directly, so the day is recorded in that case too.
    if (GetItemPopup* popup = GetItemPopup::Instance())
        popup->Open(sprites, RewardItemScale, dayIndex,
                    engine::Services::Get().localization.GetPhrase(RewardTextKey),
                    saveData->IsGradaitionColor(first), std::move(closed));
    else if (closed)
        closed();
    return true;
}

// Finishes a parts day. It may run after this popup has closed, which works because setItems is
// cleared only at the next opening. Any day but the last, or a set without bonus rows, is just
// recorded.
void Attendance::CheckBonus(int dayIndex) {
    if (dayIndex != GameConst::AttendanceSetCompleteDays) {
        RecordDay();
        return;
    }
    const RewardRows bonus = ChooseRewardRows(setItems, GameConst::AttendanceSetBonusIndex);
    rewardItemData1 = bonus.main;
    rewardItemData2 = bonus.backHair;
    if (!bonus.main && !bonus.backHair) {
        RecordDay();
        return;
    }
    // The null callback makes PayParts record the day itself, and owned bonus parts are not
    // skipped, so the payment always goes through to the popup step.
    PayParts(bonus, dayIndex, false, nullptr);
}

void Attendance::RecordDay() {
    SaveData* saveData = SaveData::Instance();
    if (!saveData) return;
    SaveBatch operation;
    MainScene* mainScene = MainScene::Instance();
    // Sent before the index moves, so the event names the day just paid; without a main scene or
    // initialised analytics only the event is left out.
    if (AnalyticsManager* analytics = mainScene ? mainScene->AnalyticsManager() : nullptr;
        analytics && analytics->AnalyticsInitialized())
        analytics->SendEvent("attendance",
                             {{"set_id", std::to_string(saveData->AttendanceSetId.Value())},
                              {"set_index", std::to_string(saveData->AttendanceIndex.Value())}});
    // After day 28 `next` is 29, so the set id goes up by one and the index returns to 1; after
    // day 27 only the index changes, to 28.
    const int32_t next = saveData->AttendanceIndex.Value() + 1;
    if (next > GameConst::AttendanceSetCompleteDays) {
        saveData->AttendanceSetId.SetValue(saveData->AttendanceSetId.Value() + 1);
        saveData->AttendanceIndex.SetValue(1);
    } else {
        saveData->AttendanceIndex.SetValue(next);
    }
    saveData->SaveLastAttendanceDate();
}
