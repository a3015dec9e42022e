/*
 * Ties a catalogue entry to the editing background: a tap sets its picture and records the change,
 * and a purchase grants ownership and shows the reward.
 */
#include "editor_ui/BackgroundItem.h"

#include "data/AssetLoader.h"
#include "data/BackgroundData.h"
#include "persistence/SaveData.h"
#include "scene/Background.h"
#include "scene/BackgroundImageStep.h"
#include "scene/ManipulationSetting.h"

void BackgroundItem::Initialize(int32_t enumType, int32_t id, const std::string& spriteName,
                                bool isGradationColor) {
    ObjectItem::Initialize(enumType, id, spriteName, isGradationColor);
    Background* background = EditingBackground();
    // The callback must be set before Initialize runs, or the current picture's entry is not
    // reported as selected.
    if (background && onSelected && id == background->BackgroundImageId) onSelected();
}

void BackgroundItem::OnClicked() {
    if (!ViewAndCheckOwned()) return;
    if (Background* background = EditingBackground()) {
        // Read before the picture is set, since the step needs the old id. Tapping the current
        // picture again records no step.
        const int32_t before = background->BackgroundImageId;
        background->SetBackgroundImage(*tableData);
        if (before != tableData->TypeId)
            ManipulationSetting::Record(std::make_unique<BackgroundImageStep>(
                ManipulationSetting::Target(), before, tableData->TypeId));
    }
    if (onSelected) onSelected();
}

void BackgroundItem::OnPurchase() {
    SaveData* saveData = SaveData::Instance();
    if (!tableData || !saveData) return;
    saveData->PurchaseItem(tableData->TypeId, true);
    ShowReward(AssetLoader::GetBackgroundImageSprite(tableData->ResourceName), RewardPictureScale,
               false);
}
