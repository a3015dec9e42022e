/*
 * Turns one placed item into JSON and back. Writing normalises the rotation through StoredAngle,
 * while reading keeps the number as it stands, so an angle of 450 in the JSON stays 450 in the
 * record until it is written again as 90.
 */
#include "persistence/SaveDataEntity.h"

#include <cmath>

#include "persistence/JsonFields.h"

float SaveDataEntity::StoredAngle(float degrees) {
    // NaN and infinity have no JSON number form, and fmod of either gives NaN.
    if (!std::isfinite(degrees)) return 0;
    // fmod keeps the sign of its first operand: -90 stays -90 here and becomes 270 below.
    float angle = std::fmod(degrees, 360.0f);
    if (angle < 0) angle += 360.0f;
    // A tiny negative turn rounds up to a whole one.
    return angle >= 360.0f ? 0.0f : angle;
}

nlohmann::ordered_json SaveDataEntity::ToJson() const {
    return nlohmann::ordered_json{
        {"typeId", typeId},        {"positionX", positionX},
        {"positionY", positionY},  {"rotateAngle", StoredAngle(rotateAngle)},
        {"scaleX", scaleX},        {"scaleY", scaleY},
        {"color", color.ToJson()}, {"text", text}};
}

std::optional<SaveDataEntity> SaveDataEntity::FromJson(const nlohmann::json& value) {
    if (!value.is_object()) return std::nullopt;
    SaveDataEntity e;
    if (!JsonFields::ReadInt(value, "typeId", e.typeId) ||
        !JsonFields::ReadFloat(value, "positionX", e.positionX) ||
        !JsonFields::ReadFloat(value, "positionY", e.positionY) ||
        !JsonFields::ReadFloat(value, "rotateAngle", e.rotateAngle) ||
        !JsonFields::ReadFloat(value, "scaleX", e.scaleX) ||
        !JsonFields::ReadFloat(value, "scaleY", e.scaleY) ||
        !JsonFields::ReadString(value, "text", e.text))
        return std::nullopt;
    // An absent colour leaves the default opaque white; a malformed one rejects the whole item.
    if (auto it = value.find("color"); it != value.end()) {
        auto color = SerializableColor::FromJson(*it);
        if (!color) return std::nullopt;
        e.color = *color;
    }
    return e;
}
