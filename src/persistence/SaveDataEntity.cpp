#include "persistence/SaveDataEntity.h"

#include "persistence/JsonFields.h"

nlohmann::ordered_json SaveDataEntity::ToJson() const {
    return nlohmann::ordered_json{{"typeId", typeId},        {"positionX", positionX},
                                  {"positionY", positionY},  {"rotateAngle", rotateAngle},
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
    if (auto it = value.find("color"); it != value.end()) {
        auto color = SerializableColor::FromJson(*it);
        if (!color) return std::nullopt;
        e.color = *color;
    }
    return e;
}
