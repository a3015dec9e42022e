/*
 * Converts a colour to and from an object holding one array of four numbers.
 */
#include "persistence/SerializableColor.h"

#include "persistence/JsonFields.h"

nlohmann::ordered_json SerializableColor::ToJson() const {
    return nlohmann::ordered_json{{"colorStore", colorStore}};
}

std::optional<SerializableColor> SerializableColor::FromJson(const nlohmann::json& value) {
    if (!value.is_object()) return std::nullopt;
    SerializableColor color;
    auto it = value.find("colorStore");
    // An object without the array counts as the default, opaque white.
    if (it == value.end()) return color;
    // Three channels without alpha are rejected, not filled up.
    if (!it->is_array() || it->size() != 4) return std::nullopt;
    for (size_t i = 0; i < 4; ++i)
        if (!JsonFields::ToFloat((*it)[i], color.colorStore[i])) return std::nullopt;
    return color;
}
