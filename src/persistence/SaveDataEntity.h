#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

    // Brings every field into its valid range: positions finite and within
    // GameConst::StoredPositionLimit, rotation finite, scales finite and between the stored scale
    // limits (keeping their sign), colour channels within 0 to 1, the text well-formed UTF-8 of at
    // most GameConst::TextBoxTextLimit characters. Appends the name of each changed field,
    // prefixed with `path`, to `clamped`.
    void Clamp(const std::string& path, std::vector<std::string>& clamped);

    // Logs in one line that the stored value of `key` held the `clamped` fields out of range (the
    // first few named, the rest counted).
    static void LogClamped(std::string_view key, const std::vector<std::string>& clamped);

    // The JSON object with the fields above, in this order; the rotation as StoredAngle gives it.
    nlohmann::ordered_json ToJson() const;
    // None when `value` is not an object or a field holds a value of the wrong kind.
    static std::optional<SaveDataEntity> FromJson(const nlohmann::json& value);

    bool operator==(const SaveDataEntity&) const = default;
};
