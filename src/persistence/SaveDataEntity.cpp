/*
 * Holds the shared item record for backgrounds and the main studio: JSON conversion, range repair
 * and the log line about repairs. Clamp adds the changed field names to a list that its callers
 * can gather over many entities, and LogClamped turns such a list into one warning. Rotation is
 * handled in two places: Clamp only makes it finite, and ToJson brings it into a single turn
 * through StoredAngle.
 */
#include "persistence/SaveDataEntity.h"

#include <algorithm>
#include <cmath>

#include "data/GameConst.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8Text.h"
#include "persistence/JsonFields.h"

namespace {

// Sets `value` to `fallback` when it is not finite, else into `low`..`high`; true when changed.
bool ClampFloat(float& value, float low, float high, float fallback) {
    const float next = std::isfinite(value) ? std::clamp(value, low, high) : fallback;
    if (next == value) return false;
    value = next;
    return true;
}

// A scale: not finite reads 1, otherwise its size within the stored limits with its sign kept.
bool ClampScale(float& value) {
    // The limits apply to the size alone, so a mirrored item stays mirrored: with an upper limit
    // of 10, -20 would become -10. `value` keeps its old content until the end because the sign is
    // read from it; a value that is not finite gives plain 1, even for negative infinity.
    float size = std::fabs(value);
    if (!ClampFloat(size, GameConst::StoredScaleMinimum, GameConst::StoredScaleLimit, 1))
        return false;
    value = std::isfinite(value) && std::signbit(value) ? -size : size;
    return true;
}

}  // namespace

float SaveDataEntity::StoredAngle(float degrees) {
    if (!std::isfinite(degrees)) return 0;
    // std::fmod keeps the sign of its first argument, so a negative remainder needs one more turn:
    // -450 leaves -90 and becomes 270, while 725 leaves 5.
    float angle = std::fmod(degrees, 360.0f);
    if (angle < 0) angle += 360.0f;
    // A tiny negative turn rounds up to a whole one.
    return angle >= 360.0f ? 0.0f : angle;
}

void SaveDataEntity::Clamp(const std::string& path, std::vector<std::string>& clamped) {
    constexpr float limit = GameConst::StoredPositionLimit;
    const auto note = [&](bool changed, const char* field) {
        if (changed) clamped.push_back(path + field);
    };
    note(ClampFloat(positionX, -limit, limit, 0), "positionX");
    note(ClampFloat(positionY, -limit, limit, 0), "positionY");
    // A finite angle outside one turn is neither changed nor reported here; 450 stays 450 in
    // memory and is written as 90.
    if (!std::isfinite(rotateAngle)) {
        rotateAngle = 0;
        note(true, "rotateAngle");
    }
    note(ClampScale(scaleX), "scaleX");
    note(ClampScale(scaleY), "scaleY");
    bool colorChanged = false;
    for (float& channel : color.colorStore) colorChanged |= ClampFloat(channel, 0, 1, 1);
    note(colorChanged, "color");
    std::string cut = engine::Utf8Text::CutToCharacters(engine::Utf8Text::WithReplacement(text),
                                                        GameConst::TextBoxTextLimit);
    // The comparison must come before the move, which leaves `cut` with unspecified content.
    note(cut != text, "text");
    text = std::move(cut);
}

void SaveDataEntity::LogClamped(std::string_view key, const std::vector<std::string>& clamped) {
    constexpr size_t named = 8;
    std::string names;
    // Ten changed fields give the first eight names followed by " and 2 more".
    for (size_t i = 0; i < clamped.size() && i < named; ++i) names += (i ? ", " : "") + clamped[i];
    if (clamped.size() > named) names += " and " + std::to_string(clamped.size() - named) + " more";
    engine::Log::WarningF(
        "SaveData: the stored value of '{}' holds fields out of range ({}); they are clamped", key,
        names);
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
    // An absent colour keeps the default tint of a new entity; one that cannot be read rejects the
    // entity.
    if (auto it = value.find("color"); it != value.end()) {
        auto color = SerializableColor::FromJson(*it);
        if (!color) return std::nullopt;
        e.color = *color;
    }
    return e;
}
