/*
 * Converts the index of one slot kind to and from JSON.
 */
#include "persistence/SaveDataSlotIndices.h"

#include "persistence/JsonFields.h"

nlohmann::ordered_json SaveDataSlotIndices::ToJson() const {
    return nlohmann::ordered_json{{"lastSlotId", lastSlotId}, {"indices", indices}};
}

std::optional<SaveDataSlotIndices> SaveDataSlotIndices::FromJson(const nlohmann::json& value) {
    if (!value.is_object()) return std::nullopt;
    SaveDataSlotIndices s;
    // One bad field rejects the whole index, upon which SlotRecords::Load lists the ids found in
    // the stored keys instead.
    if (!JsonFields::ReadInt(value, "lastSlotId", s.lastSlotId) ||
        !JsonFields::ReadIntList(value, "indices", s.indices))
        return std::nullopt;
    return s;
}
