#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "persistence/SaveDataEntity.h"

// One saved background, stored under "Background_" + its slot id. Known to the rest of the game
// as SaveData::Background.
class SaveDataBackground {
  public:
    // Slot id; 0 until first saved.
    int32_t slotId = 0;
    // BackgroundData id of the background picture.
    int32_t backgroundImageId = 0;
    // The placed objects, letters and text boxes, bottom first.
    std::vector<SaveDataEntity> entities;

    // Brings every entity's fields into their valid range (SaveDataEntity::Clamp); appends the
    // changed fields as "entities[i].<field>" to `clamped`.
    void Clamp(std::vector<std::string>& clamped);

    // The JSON object with the fields above, in this order.
    nlohmann::ordered_json ToJson() const;
    // None when `value` is not an object or a field holds a value of the wrong kind.
    static std::optional<SaveDataBackground> FromJson(const nlohmann::json& value);

    bool operator==(const SaveDataBackground&) const = default;
};
