/*
 * Converts one background record to and from JSON and repairs it by passing each placed entity to
 * SaveDataEntity. Reading is all or nothing: a single unreadable entity rejects the whole
 * background. Range repair is separate and happens only in Clamp.
 */
#include "persistence/SaveDataBackground.h"

#include "persistence/JsonFields.h"

void SaveDataBackground::Clamp(std::vector<std::string>& clamped) {
    for (size_t i = 0; i < entities.size(); ++i)
        entities[i].Clamp("entities[" + std::to_string(i) + "].", clamped);
}

nlohmann::ordered_json SaveDataBackground::ToJson() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& e : entities) list.push_back(e.ToJson());
    return nlohmann::ordered_json{
        {"slotId", slotId}, {"backgroundImageId", backgroundImageId}, {"entities", list}};
}

std::optional<SaveDataBackground> SaveDataBackground::FromJson(const nlohmann::json& value) {
    if (!value.is_object()) return std::nullopt;
    SaveDataBackground b;
    if (!JsonFields::ReadInt(value, "slotId", b.slotId) ||
        !JsonFields::ReadInt(value, "backgroundImageId", b.backgroundImageId))
        return std::nullopt;
    // A record without "entities" is accepted and gives an empty list, but a present value that is
    // not an array, null included, fails the read.
    if (auto it = value.find("entities"); it != value.end()) {
        if (!it->is_array()) return std::nullopt;
        for (const auto& item : *it) {
            auto e = SaveDataEntity::FromJson(item);
            if (!e) return std::nullopt;
            b.entities.push_back(std::move(*e));
        }
    }
    return b;
}
