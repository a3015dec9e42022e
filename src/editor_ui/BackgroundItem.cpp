#include "editor_ui/BackgroundItem.h"

#include "data/AssetLoader.h"
#include "data/BackgroundData.h"
#include "persistence/SaveData.h"
#include "scene/Background.h"

void BackgroundItem::Initialize(int32_t enumType, int32_t id, const std::string& spriteName,
                                bool isGradationColor) {
    ObjectItem::Initialize(enumType, id, spriteName, isGradationColor);
    Background* background = EditingBackground();
    if (background && onSelected && id == background->BackgroundImageId) onSelected();
}

void BackgroundItem::OnClicked() {
    if (!ViewAndCheckOwned()) return;
    if (Background* background = EditingBackground()) background->SetBackgroundImage(*tableData);
    if (onSelected) onSelected();
}

void BackgroundItem::OnPurchase() {
    SaveData* saveData = SaveData::Instance();
    if (!tableData || !saveData) return;
    saveData->PurchaseItem(tableData->TypeId, true);
    ShowReward(AssetLoader::GetBackgroundImageSprite(tableData->ResourceName), RewardPictureScale,
               false);
}
