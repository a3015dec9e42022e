/*
 * Connects a catalogue entry with the background being edited. Initialize reports the entry to its
 * list if its picture is already in use, a click applies the picture, and a purchase is recorded
 * before its reward is shown.
 */
#include "editor_ui/BackgroundItem.h"

#include "data/AssetLoader.h"
#include "data/BackgroundData.h"
#include "editor_ui/Items.h"
#include "persistence/SaveData.h"
#include "scene/Background.h"

void BackgroundItem::Initialize(Items* owner, int32_t enumType, int32_t id,
                                const std::string& spriteName, bool isGradationColor) {
    ObjectItem::Initialize(owner, enumType, id, spriteName, isGradationColor);
    Background* background = EditingBackground();
    if (background && items && id == background->BackgroundImageId) items->OnSelectedItem(this);
}

void BackgroundItem::OnClicked() {
    // When this check returns false the click ends here, before the picture is set or the
    // selection reported.
    if (!ViewAndCheckOwned()) return;
    if (Background* background = EditingBackground()) background->SetBackgroundImage(*tableData);
    if (items) items->OnSelectedItem(this);
}

void BackgroundItem::OnPurchase() {
    SaveData* saveData = SaveData::Instance();
    // Without a table row or save data nothing is bought and no popup appears.
    if (!tableData || !saveData) return;
    saveData->PurchaseItem(tableData->TypeId, true);
    ShowReward(AssetLoader::GetBackgroundImageSprite(tableData->ResourceName), RewardPictureScale,
               false);
}
