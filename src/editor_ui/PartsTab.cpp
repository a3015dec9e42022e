/*
 * Builds the category buttons of the part catalogue and maps saved ids back to part types.
 * Initialize sorts the unviewed new rows into one set per part type in a single pass over the
 * table, then hands each set to its button. Buttons are created in part type order, which
 * SelectOuterCategory relies on when it picks one by position.
 */
#include "editor_ui/PartsTab.h"

#include <array>
#include <string>

#include "data/ColorVariationData.h"
#include "data/GameConst.h"
#include "data/PartType.h"
#include "data/PartsData.h"
#include "editor_ui/CategoryButton.h"
#include "editor_ui/CategoryIcons.h"
#include "engine/layout/ComponentRegistry.h"
#include "persistence/SaveData.h"

MIMBREL_REGISTER_COMPONENT(PartsTab)
// Reads the fields of its base class.
MIMBREL_LAYOUT_FIELDS(PartsTab, "SubMenuTab", {})

void PartsTab::Initialize() {
    std::array<IntSet, PartTypeCount> newItems;
    const SaveData* saveData = SaveData::Instance();
    for (int i = 0; i < PartsData::Size(); ++i) {
        const PartsData* row = PartsData::At(i);
        if (!row || !row->IsNewItem) continue;
        if (saveData && saveData->ViewedItems.Contains(row->TypeId)) continue;
        const int type = static_cast<int>(row->PartType);
        // The type comes from table data and indexes a fixed array, so a value outside it is
        // dropped.
        if (type >= 0 && type < PartTypeCount) newItems[type].Add(row->TypeId);
    }
    for (int type = 0; type < PartTypeCount; ++type)
        CreateCategoryButton(type, std::string(PartTypeNames[type]),
                             std::string(CategoryIcons::Parts[type]), std::move(newItems[type]));
}

int32_t PartsTab::GetEnumTypeValue(int32_t typeId) const {
    // Ids above the start index are colour variations and are first replaced by the part they
    // belong to.
    if (typeId > GameConst::ColorVariationItemIndexStart) {
        const ColorVariationData* variation = ColorVariationData::Find(typeId);
        if (!variation) return -1;
        typeId = variation->PartTypeId;
    }
    const PartsData* row = PartsData::Find(typeId);
    return row ? static_cast<int32_t>(row->PartType) : -1;
}

void PartsTab::SelectOuterCategory() {
    if (static_cast<int>(buttons.size()) > OuterButtonIndex) buttons[OuterButtonIndex]->OnClicked();
}
