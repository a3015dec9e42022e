/*
 * Reads, writes and repairs one character record. FromJson stops at the first field that
 * JsonFields reports as unreadable and returns nothing, so a half-filled character never reaches
 * the caller. The limits are applied only by Clamp, which edits the record in place and reports
 * the changed fields by name.
 */
#include "persistence/SaveDataCharacter.h"

#include <algorithm>
#include <cmath>

#include "data/GameConst.h"
#include "engine/core/Utf8Text.h"
#include "persistence/JsonFields.h"

void SaveDataCharacter::Clamp(std::vector<std::string>& clamped) {
    const auto cut = [&](std::string& text, int32_t limit, const char* field) {
        // Malformed UTF-8 is replaced before the cut, so that the limit counts characters of
        // well-formed text. A short name with a broken byte therefore also comes out different and
        // is reported.
        std::string next = engine::Utf8Text::CutToCharacters(
            engine::Utf8Text::WithReplacement(text), static_cast<size_t>(limit));
        if (next == text) return;
        text = std::move(next);
        clamped.push_back(field);
    };
    cut(name, GameConst::CharacterNameLimit, "name");
    cut(description, GameConst::CharacterNoteLimit, "description");
    const auto clampColor = [&](engine::Color& color, const char* field) {
        bool changed = false;
        for (float* channel : {&color.r, &color.g, &color.b, &color.a}) {
            // The finite test comes first because std::clamp would let NaN through. 1.5 becomes 1
            // and -0.2 becomes 0, but NaN and both infinities become 1.
            const float next = std::isfinite(*channel) ? std::clamp(*channel, 0.0f, 1.0f) : 1.0f;
            // NaN compares unequal to everything, so replacing it counts as a change. The flag
            // gathers all four channels, and the field is listed once at most.
            changed |= next != *channel;
            *channel = next;
        }
        if (changed) clamped.push_back(field);
    };
    clampColor(bodyColor, "bodyColor");
    clampColor(hairColor, "hairColor");
    clampColor(subHairColor, "subHairColor");
}

nlohmann::ordered_json SaveDataCharacter::ToJson() const {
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
