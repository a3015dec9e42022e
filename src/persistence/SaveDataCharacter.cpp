/*
 * Converts a saved character to ordered JSON and back; colours pass through the JsonFields helpers
 * in both directions, and reading gives either a complete character or none.
 */
#include "persistence/SaveDataCharacter.h"

#include "persistence/JsonFields.h"

nlohmann::ordered_json SaveDataCharacter::ToJson() const {
    // The keys written here must match those read in FromJson, since a renamed key would no longer
    // find the values in records already stored.
    return nlohmann::ordered_json{{"slotId", slotId},
                                  {"name", name},
                                  {"description", description},
                                  {"bodyColor", JsonFields::Rgba(bodyColor)},
                                  {"hairColor", JsonFields::Rgba(hairColor)},
                                  {"subHairColor", JsonFields::Rgba(subHairColor)},
                                  {"partIds", partIds},
                                  {"colorIds", colorIds}};
}

std::optional<SaveDataCharacter> SaveDataCharacter::FromJson(const nlohmann::json& value) {
    if (!value.is_object()) return std::nullopt;
    SaveDataCharacter c;
    // The chain stops at the first field that fails; the partly filled local is then dropped.
    if (!JsonFields::ReadInt(value, "slotId", c.slotId) ||
        !JsonFields::ReadString(value, "name", c.name) ||
        !JsonFields::ReadString(value, "description", c.description) ||
        !JsonFields::ReadRgba(value, "bodyColor", c.bodyColor) ||
        !JsonFields::ReadRgba(value, "hairColor", c.hairColor) ||
        !JsonFields::ReadRgba(value, "subHairColor", c.subHairColor) ||
        !JsonFields::ReadIntList(value, "partIds", c.partIds) ||
        !JsonFields::ReadIntList(value, "colorIds", c.colorIds))
        return std::nullopt;
    return c;
}
