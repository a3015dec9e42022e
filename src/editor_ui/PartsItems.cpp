/*
 * Fills the part catalogue for one category and marks what the editing character wears. ShowItems
 * stores the category, then either hands over to ShowSkins or walks the part table, giving each
 * listed row a widget. Both paths end by passing the number of widgets in use to
 * RefreshGarbageItems and by settling whether the colour strip stays open.
 */
#include "editor_ui/PartsItems.h"

#include "app/MainScene.h"
#include "character/Character.h"
#include "data/GameConst.h"
#include "data/PartsData.h"
#include "editor_ui/PartsColorSelector.h"
#include "editor_ui/PartsItem.h"
#include "editor_ui/Skin.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "persistence/SaveData.h"

MIMBREL_REGISTER_COMPONENT(PartsItems)

namespace {
// Colours closer than this (sum of squared channel differences) are the same skin.
constexpr float SameColorEpsilon = 1e-10f;

void CloseColorSelector() {
    if (PartsColorSelector* selector = PartsColorSelector::Instance()) selector->Close(true);
}
}  // namespace

bool PartsItems::IsMultiSelectable() const {
    const PartType type = SelectedPartType();
    return type == PartType::Deco || type == PartType::Accessory || type == PartType::Back;
}

bool PartsItems::IsResetable() const {
    return SelectedPartType() != PartType::Skin;
}

// Without save data nothing counts as owned. A row with ShopIndex 3 that is neither a package nor
// owned is hidden. A package passes the first test but still has to pass the second, so one with a
// non-zero SetIndex is hidden until owned.
bool PartsItems::IsListed(const PartsData& row) {
    const SaveData* saveData = SaveData::Instance();
    const bool owned = saveData && saveData->PurchasedItems.Contains(row.TypeId);
    if (row.ShopIndex != 0 && !row.IsShopPackage && !owned) return false;
    if ((row.SetIndex != 0 || row.IsRandomBox || row.IsFriendship) && !owned) return false;
    return true;
}

void PartsItems::ShowItems(int32_t enumTypeValue) {
    // SelectedPartType reads this value, so it has to be set before the test for skins below.
    currentEnumTypeValue = enumTypeValue;
    if (onCategoryListed) onCategoryListed(enumTypeValue);
    if (SelectedPartType() == PartType::Skin) {
        ShowSkins();
        return;
    }
    ClearSelectedItems();
    const SaveData* saveData = SaveData::Instance();
    Character* character = MainScene::EditingCharacter();
    bool selectorOpened = false;
    int listed = 0;
    for (int i = 0; i < PartsData::Size(); ++i) {
        const PartsData* row = PartsData::At(i);
        if (!row || static_cast<int32_t>(row->PartType) != enumTypeValue || !IsListed(*row))
            continue;
        // Widgets are numbered by listed rows, not table rows: if row 0 is skipped and row 1 is
        // listed, row 1 gets widget 0. This leaves no gaps.
        PartsItem* widget = CreateItem<PartsItem>(listed++);
        if (!widget) break;
        widget->Initialize(enumTypeValue, row->TypeId, row->IconName,
                           saveData && saveData->IsGradaitionColor(*row), row);
        // This has to follow Initialize, which sets up the variation manager and resets the chosen
        // colour to 0. When several worn parts have variations, the strip is opened for each in
        // table order.
        if (character && character->IsEquipItem(row->PartType, row->TypeId)) {
            OnSelectedItem(widget);
            if (widget->IsColorVariation()) {
                widget->OpenColorSelector(
                    character->GetEquipItemColorId(row->PartType, row->TypeId));
                selectorOpened = true;
            }
        }
    }
    RefreshGarbageItems(listed);
    // A strip left from the former category is closed unless a worn part here has just taken it
    // over.
    if (!selectorOpened) CloseColorSelector();
}

void PartsItems::ShowSkins() {
    Character* character = MainScene::EditingCharacter();
    for (int index = 0; index < GameConst::SkinPresetCount; ++index) {
        Skin* widget = CreateItem<Skin>(index);
        if (!widget) break;
        widget->Initialize(currentEnumTypeValue, index, Skin::IconName(index), false);
        if (!character) continue;
        const engine::Color a = widget->BodyColor;
        const engine::Color b = character->BodyColor;
        const float distance = (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                               (a.b - b.b) * (a.b - b.b) + (a.a - b.a) * (a.a - b.a);
        // The tolerance covers little more than rounding: a difference of 1/255 in one channel
        // squares to about 0.000015, far above the limit, and counts as another skin.
        if (distance < SameColorEpsilon) OnSelectedItem(widget);
    }
    RefreshGarbageItems(GameConst::SkinPresetCount);
    CloseColorSelector();
}
