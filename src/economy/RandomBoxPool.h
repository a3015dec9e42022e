#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

class SaveData;

// What the random box can give and what is still new to the user: random-box colour variations
// and the hairs whose two-colour version can be won. Built once per run; draws only take ids out
// of the lists of items not held.
//
// An id above GameConst::ColorVariationItemIndexStart is a colour variation, held when the user
// owns it; a smaller id stands for the two-colour version of a hair part, held exactly when the
// user owns that gradient (SaveData::GradationHairs).
class RandomBoxPool {
  public:
    // A uniform integer in [0, size); the game's generator unless a test gives its own.
    using Pick = std::function<int(int size)>;

    // An empty pool drawing with the game's generator.
    RandomBoxPool();
    explicit RandomBoxPool(Pick pick);

    // Fills the lists from the tables and what `saveData` holds now (logged as it goes).
    void Build(const SaveData& saveData);
    // True once Build ran.
    bool IsBuilt() const { return built; }

    // True when the id is one the box can give.
    bool Contains(int32_t id) const { return itemIds.contains(id); }
    // True while some item of the pool was neither held at build time nor drawn since; once
    // false the box is sold out for the run.
    bool CanUseRandomBox() const { return !nonHoldingItemIds.empty(); }
    // True when the user holds the prize `id` (see the class comment).
    static bool IsHeld(const SaveData& saveData, int32_t id);
    // True when the prize `id` belongs to a rare part.
    static bool IsRare(int32_t id);

    // Draws one id. With a star ticket: an id the user does not hold, rare ones first; held
    // entries met on the way leave the lists, and none is returned when every entry left is
    // held. Without: any pool id, each non-rare id twice as likely as a rare one (may be held).
    // The drawn id leaves both lists of items not held.
    std::optional<int32_t> GetRandomItem(const SaveData& saveData, bool useStarTicket);

    // Makes the next draws return these ids in order; false with the reason in `error` (and
    // nothing queued) when one of them is not in the pool. A forced id that the next draw's
    // rule could not pick is dropped with a log line and that draw picks as usual.
    bool Force(const std::vector<int32_t>& ids, std::string& error);

    // The lists, for tests and the contents list: every pool id in table order, the ids not
    // held, the rare ids not held, and the cookie-draw list.
    const std::vector<int32_t>& ItemIds() const { return orderedItemIds; }
    const std::vector<int32_t>& NonHoldingItemIds() const { return nonHoldingItemIds; }
    const std::vector<int32_t>& NonHoldingRareIds() const { return nonHoldingRareIds; }
    const std::vector<int32_t>& RandomItemIds() const { return randomItemIds; }

    // The hairs whose two-colour version the box gives (front and back hair that is neither a
    // boutique nor a set part and has no gradient of its own).
    static bool IsGradationHairPrize(int32_t partTypeId);

  private:
    // Adds one pool id; `held` and `rare` decide the lists it joins.
    void Add(int32_t id, bool held, bool rare);
    // Takes `id` out of both lists of items not held.
    void Remove(int32_t id);
    // The next forced id when the rule allows it; a refused one is dropped (logged).
    std::optional<int32_t> TakeForced(const SaveData& saveData, bool useStarTicket);

    Pick pick;
    bool built = false;
    std::unordered_set<int32_t> itemIds;
    std::vector<int32_t> orderedItemIds;
    std::vector<int32_t> nonHoldingItemIds;
    std::vector<int32_t> nonHoldingRareIds;
    std::vector<int32_t> randomItemIds;
    // Ids the next draws must return.
    std::deque<int32_t> forced;
};
