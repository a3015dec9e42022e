/*
 * Handles a tap on a letter or object of the catalogue: the item is marked as viewed, then either
 * offered for sale or placed on the editing background and recorded as a step. Initialize has to
 * run first, as it finds the row that the other methods read; without a row, a tap or a purchase
 * does nothing.
 */
#include "editor_ui/ObjectItem.h"

#include "app/MainScene.h"
#include "app/MessageBoxYesNo.h"
#include "character/ColorPreset.h"
#include "data/AssetLoader.h"
#include "data/BackgroundData.h"
#include "engine/core/Random.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "persistence/SaveData.h"
#include "scene/Background.h"
#include "scene/Entity.h"
#include "scene/EntityPresenceStep.h"
#include "scene/ManipulationSetting.h"

Background* ObjectItem::EditingBackground() {
    MainScene* mainScene = MainScene::Instance();
    engine::Node* node = mainScene ? mainScene->editingBackground.Get() : nullptr;
    return node ? node->GetComponent<Background>() : nullptr;
}

void ObjectItem::Initialize(int32_t enumType, int32_t id, const std::string& spriteName,
                            bool isGradationColor) {
    Item::Initialize(enumType, id, spriteName, isGradationColor);
    // The row must be replaced before ResetStatus reads it, or a reused widget would show the
    // price and new marks of its previous item.
    tableData = BackgroundData::Find(id);
    ResetStatus();
    if (image) {
        image->SetEnabled(true);
        image->SetMaterial(nullptr);
        image->SetSprite(AssetLoader::GetItemIconSprite(spriteName));
    }
}

void ObjectItem::ResetStatus() {
    Item::ResetStatus();
    if (tableData)
        ShowPriceAndNewMarks(tableData->TypeId, tableData->RequireCookie, tableData->IsNewItem);
}

bool ObjectItem::IsViewedItem(int32_t id, bool isNewItem) const {
    const SaveData* saveData = SaveData::Instance();
    // A newly obtained item counts as not viewed, whatever the base class would answer.
    if (saveData && saveData->NewObtainedItems.Contains(id)) return false;
    return Item::IsViewedItem(id, isNewItem);
}

bool ObjectItem::ViewAndCheckOwned() {
    if (!tableData) return false;
    // Comes before the ownership check, so the new mark goes away even when the user then declines
    // to buy.
    if (MarkViewed(tableData->TypeId)) ResetStatus();
    if (HasItem(tableData->TypeId, tableData->RequireCookie)) return true;
    PurchaseItemWithCookie();
    return false;
}

void ObjectItem::OnClicked() {
    if (!ViewAndCheckOwned()) return;
    Background* background = EditingBackground();
    if (!background) return;
    // Only letters draw a colour from the palette; everything else is added with opaque white.
    engine::Color color{1, 1, 1, 1};
    if (tableData->BackgroundType == BackgroundType::Alphabet) {
        const auto& palette = ColorPreset::UniColorPalette;
        color = palette[engine::Random::Range(0, static_cast<int>(palette.size()))];
    }
    Entity* entity = background->AddObject(*tableData, color);
    // When no entity was added, nothing is selected and no step is recorded.
    if (!entity) return;
    background->OnEntitySelected(entity);
    const float offset = static_cast<float>(background->LastPlacedItemOffset);
    // The same offset on both axes moves the entity along the diagonal: 30 places it at (30, 30).
    entity->Rect().SetAnchoredPosition({offset, offset});
    // Recorded last, so that the step is built from an entity already standing in its place.
    ManipulationSetting::Record(
        std::make_unique<EntityPresenceStep>(ManipulationSetting::Target(), *entity, true));
}

void ObjectItem::PurchaseItemWithCookie() {
    if (!tableData) return;
    AskToBuy(tableData->RequireCookie, [this](MessageBoxYesNo& box, const std::string& text) {
        // Nothing is paid here: payment waits in the callback handed to the box.
        box.Open(text, *tableData, [this] { GetItemWithCookie(); });
    });
}

void ObjectItem::GetItemWithCookie() {
    if (tableData) PayAndTake(tableData->RequireCookie);
}

void ObjectItem::OnPurchase() {
    SaveData* saveData = SaveData::Instance();
    if (!tableData || !saveData) return;
    saveData->PurchaseItem(tableData->TypeId, true);
    ShowReward(AssetLoader::GetItemIconSprite(tableData->IconName), RewardIconScale, false);
}
