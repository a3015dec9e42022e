/*
 * Keeps the pool of pieces a boutique item can still give and draws from it. Build fills the pool
 * from the part, colour variation and background tables, and Force can queue ids that TakeRandom
 * serves before it draws at random. Every draw checks the save data again, because pieces may have
 * been obtained since Build. A drawn piece leaves the pool at once, but giving it to the user is
 * left to the caller.
 */
#include "economy/BoutiqueCandidates.h"

#include "data/BackgroundData.h"
#include "data/ColorVariationData.h"
#include "data/PartsData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "persistence/SaveData.h"

BoutiqueCandidates::BoutiqueCandidates()
    : BoutiqueCandidates([](int size) { return engine::Random::Range(0, size); }) {}

BoutiqueCandidates::BoutiqueCandidates(Pick pick) : pick(std::move(pick)) {}

// Can be called again for another item: the lists start empty, and forced ids still queued for the
// former item are dropped.
void BoutiqueCandidates::Build(int32_t shopIndex, const SaveData& saveData) {
    partsContents.clear();
    backgroundContents.clear();
    candidates.clear();
    forced.clear();
    for (int i = 0; i < PartsData::Size(); ++i) {
        const PartsData& row = *PartsData::At(i);
        if (row.ShopIndex != shopIndex || row.IsShopPackage) continue;
        // The contents list takes the row whether or not it is held; only the candidates depend on
        // the save data.
        partsContents.push_back(&row);
        bool hasVariations = false;
        for (int k = 0; k < ColorVariationData::Size(); ++k) {
            const ColorVariationData& variation = *ColorVariationData::At(k);
            if (variation.PartTypeId != row.TypeId) continue;
            hasVariations = true;
            const Candidate candidate{variation.ColorVariationId, Kind::Variation, row.TypeId};
            if (!IsHeld(saveData, candidate)) candidates.push_back(candidate);
        }
        const Candidate part{row.TypeId, Kind::Part, row.TypeId};
        // A part with variations is never a candidate itself, even when all its variations are
        // held. With three variations and one held, the part adds two candidates.
        if (!hasVariations && !IsHeld(saveData, part)) candidates.push_back(part);
    }
    for (int i = 0; i < BackgroundData::Size(); ++i) {
        const BackgroundData& row = *BackgroundData::At(i);
        if (row.ShopIndex != shopIndex || row.IsShopPackage) continue;
        backgroundContents.push_back(&row);
        const Candidate item{row.TypeId, Kind::Background, 0};
        if (!IsHeld(saveData, item)) candidates.push_back(item);
    }
}

bool BoutiqueCandidates::IsHeld(const SaveData& saveData, const Candidate& candidate) {
    return candidate.kind == Kind::Variation ? saveData.VariationColors.Contains(candidate.id)
                                             : saveData.PurchasedItems.Contains(candidate.id);
}

void BoutiqueCandidates::DropHeld(const SaveData& saveData) {
    std::erase_if(candidates,
                  [&saveData](const Candidate& candidate) { return IsHeld(saveData, candidate); });
}

std::optional<size_t> BoutiqueCandidates::IndexOf(int32_t id) const {
    for (size_t i = 0; i < candidates.size(); ++i)
        if (candidates[i].id == id) return i;
    return std::nullopt;
}

// The index must be below the list's size. The entry is copied before the erase, which moves the
// later ones down and keeps their order.
BoutiqueCandidates::Candidate BoutiqueCandidates::TakeAt(size_t index) {
    const Candidate candidate = candidates[index];
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
    return candidate;
}

std::optional<BoutiqueCandidates::Candidate> BoutiqueCandidates::TakeRandom(
    const SaveData& saveData) {
    while (!forced.empty()) {
        const int32_t id = forced.front();
        forced.pop_front();
        const std::optional<size_t> index = IndexOf(id);
        // A forced id that cannot be given does not use up the pick: the loop goes on to the next
        // queued id, and the random draw starts only when the queue is empty.
        if (index && !IsHeld(saveData, candidates[*index])) return TakeAt(*index);
        engine::Log::WarningF("Boutique: forced piece {} is no longer to be won", id);
    }
    // A held entry met on the way leaves the list; every round takes one out, so the loop ends.
    while (!candidates.empty()) {
        const Candidate candidate =
            TakeAt(static_cast<size_t>(pick(static_cast<int>(candidates.size()))));
        if (!IsHeld(saveData, candidate)) return candidate;
    }
    return std::nullopt;
}

bool BoutiqueCandidates::Force(const std::vector<int32_t>& ids, std::string& error) {
    // All ids are checked before any is queued, so one bad id leaves the queue as it was.
    for (int32_t id : ids)
        if (!IndexOf(id)) {
            error = "piece " + std::to_string(id) + " cannot be won from this boutique item now";
            return false;
        }
    forced.insert(forced.end(), ids.begin(), ids.end());
    return true;
}
