/*
 * Draws one day of the attendance calendar from its number, the current day and the set's rows.
 * Initialize can run again on the same slot, so it first clears what an earlier run left, then
 * sets the check mark, and last chooses cookies or part icons. The pop-in carries the slot's
 * address as its id, which is how Initialize and OnDestroy find and stop it.
 */
#include "economy/AttendanceDailySlot.h"

#include <string>

#include "data/AssetLoader.h"
#include "data/GameConst.h"
#include "data/PartsData.h"
#include "economy/Attendance.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "persistence/SaveData.h"

MIMBREL_REGISTER_COMPONENT(AttendanceDailySlot)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(AttendanceDailySlot, "",
                      {{"check", Node, true},
                       {"cookie", Node, true},
                       {"partsIcon1", Node, true},
                       {"partsIcon2", Node, true},
                       {"day", Node, true}})

void AttendanceDailySlot::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    check = binder.FindNode(fields, "check");
    cookie = binder.FindNode(fields, "cookie");
    partsIcon1 = binder.Find<engine::Image>(fields, "partsIcon1");
    partsIcon2 = binder.Find<engine::Image>(fields, "partsIcon2");
    day = binder.Find<engine::Text>(fields, "day");
}

void AttendanceDailySlot::OnDestroy() {
    engine::TweenManager::Kill(this);
}

void AttendanceDailySlot::ShowIcon(engine::Image* image, const std::string& iconName) {
    if (!image) return;
    image->GetNode()->SetActive(true);
    image->SetSprite(AssetLoader::GetItemIconSprite(iconName));
}

void AttendanceDailySlot::Initialize(int index, int currDate,
                                     const std::vector<const PartsData*>& setItems) {
    engine::TweenManager::Kill(this);
    if (day) day->SetText(Attendance::Format(DayTextKey, index));
    if (partsIcon1) partsIcon1->GetNode()->SetActive(false);
    if (partsIcon2) partsIcon2->GetNode()->SetActive(false);
    if (check) {
        // A pop-in stopped halfway can leave the mark at a partial size, so full size is restored
        // first.
        check->Rect().SetLocalScale({1, 1});
        // With currDate 5, days 1 to 5 show the mark and only day 5 starts at zero scale and pops
        // in.
        check->SetActive(currDate >= index);
        if (currDate == index) {
            check->Rect().SetLocalScale({0, 0});
            engine::Sequence pop = engine::Tween::MakeSequence();
            pop.AppendInterval(CheckPopDelay);
            pop.Append(engine::Tween::Scale(check, CheckPopOvershoot, CheckPopGrowSeconds)
                           .SetEase(engine::Ease::Linear));
            pop.Append(engine::Tween::Scale(check, 1.0f, CheckPopSettleSeconds)
                           .SetEase(engine::Ease::Linear));
            pop.SetId(this);
        }
    }
    // With a cycle of 7, day 14 is a parts day for set index 14 / 7 = 2, while day 15 pays
    // cookies.
    const bool partsDay = index % GameConst::AttendancePartsRewardCycle == 0;
    if (cookie) cookie->SetActive(!partsDay);
    if (!partsDay) return;
    const SaveData* saveData = SaveData::Instance();
    const int setIndex = index / GameConst::AttendancePartsRewardCycle;
    for (const PartsData* row : setItems) {
        if (row->SetIndex != setIndex) continue;
        // An owned part turns the mark on even for a day that is not reached yet.
        if (saveData && saveData->PurchasedItems.Contains(row->TypeId) && check)
            check->SetActive(true);
        const std::string plus = row->IconName + Attendance::PlusIconSuffix;
        // The combined icon stands for the whole day: the second picture is hidden in case an
        // earlier row filled it, and later rows are skipped.
        if (AssetLoader::GetItemIconSprite(plus)) {
            ShowIcon(partsIcon1, plus);
            if (partsIcon2) partsIcon2->GetNode()->SetActive(false);
            return;
        }
        // Front hair has its own picture, so it does not overwrite the back hair shown in the
        // first.
        ShowIcon(row->PartType == PartType::HairFront ? partsIcon2 : partsIcon1, row->IconName);
    }
}
