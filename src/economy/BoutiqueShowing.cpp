/*
 * Turns a piece's id into the matching save-data change by looking it up in the background, part
 * and colour variation tables in that order.
 */
#include "economy/BoutiqueShowing.h"

#include "data/BackgroundData.h"
#include "data/ColorVariationData.h"
#include "data/GameConst.h"
#include "data/PartsData.h"
#include "engine/core/Log.h"
#include "persistence/SaveData.h"

bool BoutiqueShowing::Give(SaveData& saveData, int32_t id) {
    if (BackgroundData::Find(id) ||
        (id <= GameConst::ColorVariationItemIndexStart && PartsData::Find(id))) {
        saveData.ObtainItem(id);
        saveData.PurchaseItem(id, false);
        return true;
    }
    if (const ColorVariationData* row = ColorVariationData::Find(id)) {
        saveData.ObtainVariationColor(id, row->PartTypeId);
        return true;
    }
    engine::Log::WarningF("Boutique: piece {} names no row; nothing given", id);
    return false;
}
