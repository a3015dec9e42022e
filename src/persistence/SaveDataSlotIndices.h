#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

// The index of one slot kind, stored under "CharacterSlotIndices" or "BackgroundSlotIndices".
// Known to the rest of the game as SaveData::SlotIndices.
class SaveDataSlotIndices {
  public:
    // The slot id that the next new record will get.
    int32_t lastSlotId = 0;
    // The slot ids of all saved records, in the order of the slot list.
    std::vector<int32_t> indices;

    // The JSON object with the fields above, in this order.
    nlohmann::ordered_json ToJson() const;
    // None when `value` is not an object or a field holds a value of the wrong kind.
    static std::optional<SaveDataSlotIndices> FromJson(const nlohmann::json& value);

    bool operator==(const SaveDataSlotIndices&) const = default;
};
