#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "persistence/SerializableColor.h"

// One placed item on a background (an object, a letter, a text box) or a saved character
// placed on the main studio. Known to the rest of the game as SaveData::Entity.
class SaveDataEntity {
  public:
    // A background item's BackgroundData id, or a placed character's slot id.
    int32_t typeId = 0;
    // Position of the item's anchor point on its canvas, in canvas units.
    float positionX = 0;
    float positionY = 0;
    // Rotation about the axis facing the viewer, in degrees, 0 to below 360.
    float rotateAngle = 0;
    // Scale; negative when mirrored.
    float scaleX = 1;
    float scaleY = 1;
    // The item's own tint.
    SerializableColor color;
    // A text box's content; empty for other items.
    std::string text;

    // `degrees` as a stored rotation: the same turn within 0 to below 360 (0 for a value that is
    // not a number).
    static float StoredAngle(float degrees);

    // The JSON object with the fields above, in this order; the rotation as StoredAngle gives it.
    nlohmann::ordered_json ToJson() const;
    // None when `value` is not an object or a field holds a value of the wrong kind.
    static std::optional<SaveDataEntity> FromJson(const nlohmann::json& value);

    bool operator==(const SaveDataEntity&) const = default;
};
