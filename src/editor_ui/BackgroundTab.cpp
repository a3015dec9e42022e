/*
 * Builds the category buttons of the background catalogue and maps an item id back to its
 * category. Initialize sorts the unviewed new rows into one set per category in a single pass,
 * then moves each set into its button.
 */
#include "editor_ui/BackgroundTab.h"

#include "data/BackgroundData.h"
#include "editor_ui/CategoryIcons.h"
#include "engine/layout/ComponentRegistry.h"
#include "persistence/SaveData.h"

MIMBREL_REGISTER_COMPONENT(BackgroundTab)
// Reads the fields of its base class.
MIMBREL_LAYOUT_FIELDS(BackgroundTab, "SubMenuTab", {})

void BackgroundTab::Initialize() {
    for (int type = 0; type < BackgroundTypeCount; ++type)
        menuIconNames[type] = std::string(CategoryIcons::Backgrounds[type]);
    std::array<IntSet, BackgroundTypeCount> newItems;
    const SaveData* saveData = SaveData::Instance();
    for (int i = 0; i < BackgroundData::Size(); ++i) {
        const BackgroundData* row = BackgroundData::At(i);
        if (!row || !row->IsNewItem) continue;
        // Without save data nothing counts as viewed, so every row flagged new is kept.
        if (saveData && saveData->ViewedItems.Contains(row->TypeId)) continue;
        const int type = static_cast<int>(row->BackgroundType);
        // The type comes from table data and indexes the array, so values outside it are dropped.
        if (type >= 0 && type < BackgroundTypeCount) newItems[type].Add(row->TypeId);
    }
    for (int type = 0; type < BackgroundTypeCount; ++type)
        CreateCategoryButton(type, std::string(BackgroundTypeNames[type]), menuIconNames[type],
                             std::move(newItems[type]));
}

int32_t BackgroundTab::GetEnumTypeValue(int32_t typeId) const {
    const BackgroundData* row = BackgroundData::Find(typeId);
    // Categories count up from 0, so -1 matches no button.
    return row ? static_cast<int32_t>(row->BackgroundType) : -1;
}
