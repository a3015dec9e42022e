/*
 * Sorts ids into kinds; until the background table is loaded, background ids above the bound come
 * out as colour variations.
 */
#include "data/ItemId.h"

#include "data/BackgroundData.h"

ItemId::Kind ItemId::KindOf(int32_t id) {
    if (BackgroundData::Find(id) != nullptr) return Kind::Background;
    return IsColorVariation(id) ? Kind::ColorVariation : Kind::Part;
}
