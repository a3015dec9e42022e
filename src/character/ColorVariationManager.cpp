/*
 * Looks up a part's variations and decides from the part's row and the save data whether one may
 * be used.
 */
#include "character/ColorVariationManager.h"

#include "data/ColorVariationData.h"
#include "data/PartsData.h"
#include "engine/layout/ComponentRegistry.h"
#include "persistence/SaveData.h"

MIMBREL_REGISTER_COMPONENT(ColorVariationManager)

const std::vector<const ColorVariationData*>* ColorVariationManager::GetData(
    int32_t partsTypeId) const {
    const auto& rows = ColorVariationData::ForPart(partsTypeId);
    return rows.empty() ? nullptr : &rows;
}

bool ColorVariationManager::HasColor(const ColorVariationData& colorData) {
    const PartsData* part = PartsData::Find(colorData.PartTypeId);
    // Without a part row, only IsRandomBox can demand ownership; a shop part in a package needs
    // none unless it is also a friendship part.
    const bool mustOwn =
        colorData.IsRandomBox ||
        (part && (part->IsFriendship || (part->ShopIndex != 0 && !part->IsShopPackage)));
    if (!mustOwn) return true;
    const SaveData* saveData = SaveData::Instance();
    // Without save data, a colour that must be owned is refused.
    return saveData && saveData->VariationColors.Contains(colorData.ColorVariationId);
}
