/*
 * Fills the background catalogue for one category. ShowItems walks the table, skips rows the user
 * may not see, gives each remaining row a widget fitting its type and hands the count to
 * RefreshGarbageItems.
 */
#include "editor_ui/BackgroundItems.h"

#include "data/BackgroundData.h"
#include "editor_ui/BackgroundItem.h"
#include "editor_ui/ObjectItem.h"
#include "editor_ui/TextBoxItem.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "persistence/SaveData.h"

MIMBREL_REGISTER_COMPONENT(BackgroundItems)

bool BackgroundItems::IsMultiSelectable() const {
    return SelectedBackgroundType() != BackgroundType::BackgroundImage;
}

void BackgroundItems::ShowItems(int32_t enumTypeValue) {
    // Set before the callback, because SelectedBackgroundType and IsMultiSelectable read it.
    currentEnumTypeValue = enumTypeValue;
    if (onCategoryListed) onCategoryListed(enumTypeValue);
    const SaveData* saveData = SaveData::Instance();
    int listed = 0;
    for (int i = 0; i < BackgroundData::Size(); ++i) {
        const BackgroundData* row = BackgroundData::At(i);
        if (!row || row->TypeId == 0 || static_cast<int32_t>(row->BackgroundType) != enumTypeValue)
            continue;
        // A shop row outside a package stays hidden until purchased; rows with ShopIndex 0 are
        // listed regardless.
        if (row->ShopIndex != 0 && !row->IsShopPackage &&
            !(saveData && saveData->PurchasedItems.Contains(row->TypeId)))
            continue;
        ObjectItem* widget = nullptr;
        switch (row->BackgroundType) {
            case BackgroundType::BackgroundImage:
                widget = CreateItem<BackgroundItem>(listed);
                break;
            case BackgroundType::TextBox:
                widget = CreateItem<TextBoxItem>(listed);
                break;
            default:
                widget = CreateItem<ObjectItem>(listed);
                break;
        }
        // This leaves the row loop, not the switch, so a missing widget ends the listing.
        if (!widget) break;
        ++listed;
        widget->Initialize(enumTypeValue, row->TypeId, row->IconName, false);
    }
    RefreshGarbageItems(listed);
}
