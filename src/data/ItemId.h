#pragma once

#include <cstdint>
#include <optional>

#include "data/GameConst.h"

// Rules of the shared item-id space of parts, background items and colour variations.
//
// An id above GameConst::ColorVariationItemIndexStart is a colour-variation id: k x 100000000
// plus the id of the part it recolours, k = 1, 2, 3 ... being the variation's number. Every
// other id is a part id or a background item id. Background object, letter and text-box ids lie
// above that bound too (the kind times 100000000 plus a serial), so code that holds an id of
// unknown kind asks the background table first: KindOf does exactly that.
class ItemId {
  public:
    // The kinds of item an id can name.
    enum class Kind { Part, Background, ColorVariation };

    // True when `id` lies in the colour-variation range (above the bound, not at it).
    static constexpr bool IsColorVariation(int32_t id) {
        return id > GameConst::ColorVariationItemIndexStart;
    }

    // The variation number k of a colour-variation id; 0 for any other id.
    static constexpr int32_t VariationNumber(int32_t id) {
        return IsColorVariation(id) ? id / GameConst::ColorVariationItemIndexStart : 0;
    }

    // The part id that a colour-variation id recolours; any other id is returned unchanged.
    // The table's ColorVariationData::PartTypeId holds the same id and is what callers with a
    // table row use.
    static constexpr int32_t PartIdOf(int32_t id) {
        return IsColorVariation(id) ? id % GameConst::ColorVariationItemIndexStart : id;
    }

    // The id of variation `number` (from 1) of part `partId`; none when the part id lies
    // outside 0 to 99999999, the number is below 1, or the id would not fit in 32 bits.
    static constexpr std::optional<int32_t> ColorVariationId(int32_t partId, int32_t number) {
        constexpr int64_t start = GameConst::ColorVariationItemIndexStart;
        if (partId < 0 || partId >= start || number < 1) return std::nullopt;
        const int64_t id = number * start + partId;
        if (id > INT32_MAX || id <= start) return std::nullopt;
        return static_cast<int32_t>(id);
    }

    // The kind of `id` as loaded tables tell it: a background item when the background table
    // has a row with this id, else a colour variation when the id is in that range, else a
    // part. Ids that no table knows still get a kind by these rules.
    static Kind KindOf(int32_t id);
};
