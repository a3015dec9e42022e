/*
 * Owns the pool and builds it from the save data on first need. Questions about the box's contents
 * go through Pool, which builds first, whereas Lots returns the draws without building.
 */
#include "economy/RandomBoxManager.h"

#include "data/PartsData.h"
#include "economy/RandomBoxPrices.h"
#include "engine/layout/ComponentRegistry.h"
#include "persistence/SaveData.h"

MIMBREL_REGISTER_COMPONENT(RandomBoxManager)

void RandomBoxManager::EnsureBuilt() {
    if (pool.IsBuilt()) return;
    // Without save data the pool stays unbuilt, and the next call tries again.
    if (const SaveData* saveData = SaveData::Instance()) pool.Build(*saveData);
}

RandomBoxPool& RandomBoxManager::Pool() {
    EnsureBuilt();
    return pool;
}

bool RandomBoxManager::IsInRandomBox(const PartsData& partsData) {
    return Pool().Contains(partsData.TypeId);
}

bool RandomBoxManager::CanUseStarTicket() {
    const SaveData* saveData = SaveData::Instance();
    return saveData && RandomBoxPrices::CanUseStarTicket(*saveData);
}

bool RandomBoxManager::CanUseRandomBox() {
    return Pool().CanUseRandomBox();
}
