/*
 * Keeps the prize ids of the random box and draws from them. Build walks the variation and part
 * tables and hands each prize to Add, which fills a weighted list for draws without a star ticket
 * and two shrinking lists for star-ticket draws. GetRandomItem serves a queued forced id first,
 * then picks by the kind of draw. The save data is only read here, so recording a won prize is up
 * to the caller.
 */
#include "economy/RandomBoxPool.h"

#include <algorithm>

#include "data/ColorVariationData.h"
#include "data/GameConst.h"
#include "data/PartsData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "persistence/SaveData.h"

namespace {

// Takes the first `id` out of `list`, keeping the order of the rest.
void Erase(std::vector<int32_t>& list, int32_t id) {
    // Taking out one match is enough, since Add never puts an id into these lists twice; an absent
    // id changes nothing.
    if (auto it = std::find(list.begin(), list.end(), id); it != list.end()) list.erase(it);
}

bool Has(const std::vector<int32_t>& list, int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

RandomBoxPool::RandomBoxPool()
    : RandomBoxPool([](int size) { return engine::Random::Range(0, size); }) {}

RandomBoxPool::RandomBoxPool(Pick pick) : pick(std::move(pick)) {}

bool RandomBoxPool::IsGradationHairPrize(int32_t partTypeId) {
    const PartsData* part = PartsData::Find(partTypeId);
    return part &&
           (part->PartType == PartType::HairFront || part->PartType == PartType::HairBack) &&
           part->ShopIndex <= 0 && part->SetId <= 0 && !part->GradationColor;
}

bool RandomBoxPool::IsHeld(const SaveData& saveData, int32_t id) {
    // The boundary is strict: an id equal to the start index is looked up among the hairs, and
    // IsRare splits ids the same way.
    return id > GameConst::ColorVariationItemIndexStart ? saveData.VariationColors.Contains(id)
                                                        : saveData.GradationHairs.Contains(id);
}

bool RandomBoxPool::IsRare(int32_t id) {
    int32_t partTypeId = id;
    if (id > GameConst::ColorVariationItemIndexStart) {
        const ColorVariationData* variation = ColorVariationData::Find(id);
        if (!variation) return false;
        partTypeId = variation->PartTypeId;
    }
    const PartsData* part = PartsData::Find(partTypeId);
    return part && part->IsRare;
}

void RandomBoxPool::Add(int32_t id, bool held, bool rare) {
    if (!itemIds.insert(id).second) return;
    orderedItemIds.push_back(id);
    if (!held) nonHoldingItemIds.push_back(id);
    randomItemIds.push_back(id);
    if (rare) {
        if (!held) nonHoldingRareIds.push_back(id);
    } else {
        // The second entry doubles the weight of a non-rare id: with one rare and two non-rare ids
        // the list has 5 entries, so the rare one has 1 chance in 5 and each other 2 in 5.
        randomItemIds.push_back(id);
    }
}

void RandomBoxPool::Build(const SaveData& saveData) {
    engine::Log::Info("RandomBoxManager Initializing...");
    *this = RandomBoxPool(std::move(pick));
    for (int i = 0; i < ColorVariationData::Size(); ++i) {
        const ColorVariationData* row = ColorVariationData::At(i);
        if (!row->IsRandomBox) continue;
        const PartsData* part = PartsData::Find(row->PartTypeId);
        // A variation whose part has no row still joins the pool, as a non-rare prize.
        Add(row->ColorVariationId, IsHeld(saveData, row->ColorVariationId), part && part->IsRare);
    }
    engine::Log::InfoF("RandomBoxManager - Color variation item count : {}", itemIds.size());
    for (int i = 0; i < PartsData::Size(); ++i) {
        const PartsData* part = PartsData::At(i);
        if (!IsGradationHairPrize(part->TypeId)) continue;
        Add(part->TypeId, IsHeld(saveData, part->TypeId), part->IsRare);
    }
    engine::Log::InfoF("RandomBoxManager - total item count : {}", itemIds.size());
    built = true;
}

void RandomBoxPool::Remove(int32_t id) {
    Erase(nonHoldingItemIds, id);
    Erase(nonHoldingRareIds, id);
}

bool RandomBoxPool::Force(const std::vector<int32_t>& ids, std::string& error) {
    for (int32_t id : ids)
        if (!Contains(id)) {
            error = "randombox-force: " + std::to_string(id) + " is not in the random box";
            return false;
        }
    forced.insert(forced.end(), ids.begin(), ids.end());
    return true;
}

std::optional<int32_t> RandomBoxPool::TakeForced(const SaveData& saveData, bool useStarTicket) {
    if (forced.empty()) return std::nullopt;
    const int32_t id = forced.front();
    // The id leaves the queue before it is checked, so a refused one cannot block later draws.
    forced.pop_front();
    const std::vector<int32_t>& from =
        nonHoldingRareIds.empty() ? nonHoldingItemIds : nonHoldingRareIds;
    // With a star ticket a forced id must also obey the rare-first rule: a non-rare id is refused
    // while a rare one is still listed.
    if (!useStarTicket || (Has(from, id) && !IsHeld(saveData, id))) return id;
    engine::Log::WarningF("RandomBox: forced prize {} cannot be won with star tickets now", id);
    return std::nullopt;
}

std::optional<int32_t> RandomBoxPool::GetRandomItem(const SaveData& saveData, bool useStarTicket) {
    if (std::optional<int32_t> id = TakeForced(saveData, useStarTicket)) {
        Remove(*id);
        return id;
    }
    if (!useStarTicket) {
        if (randomItemIds.empty()) return std::nullopt;
        // Nothing takes ids out of randomItemIds, so the same prize can come up again in later
        // draws.
        const int32_t id = randomItemIds[static_cast<size_t>(pick(int(randomItemIds.size())))];
        Remove(id);
        return id;
    }
    // Entries obtained in other ways since the pool was built leave the lists as they are met;
    // the loop ends because every round takes one entry out.
    for (;;) {
        // The list is chosen anew each round, because Remove may just have emptied the rare one.
        std::vector<int32_t>& from =
            nonHoldingRareIds.empty() ? nonHoldingItemIds : nonHoldingRareIds;
        if (from.empty()) return std::nullopt;
        const int32_t id = from[static_cast<size_t>(pick(int(from.size())))];
        Remove(id);
        if (!IsHeld(saveData, id)) return id;
    }
}
