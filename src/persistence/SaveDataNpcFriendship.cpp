/*
 * Converts one friendship record to and from JSON, where reading gives either a whole record or
 * none.
 */
#include "persistence/SaveDataNpcFriendship.h"

#include "persistence/JsonFields.h"

nlohmann::ordered_json SaveDataNpcFriendship::ToJson() const {
    return nlohmann::ordered_json{
        {"npcId", npcId}, {"level", level}, {"exp", exp}, {"remainTextIds", remainTextIds}};
}

std::optional<SaveDataNpcFriendship> SaveDataNpcFriendship::FromJson(const nlohmann::json& value) {
    if (!value.is_object()) return std::nullopt;
    // Fields go into a local record and the first failing read ends the chain, so a half-filled
    // one is never returned.
    SaveDataNpcFriendship f;
    if (!JsonFields::ReadInt(value, "npcId", f.npcId) ||
        !JsonFields::ReadInt(value, "level", f.level) ||
        !JsonFields::ReadInt(value, "exp", f.exp) ||
        !JsonFields::ReadIntList(value, "remainTextIds", f.remainTextIds))
        return std::nullopt;
    return f;
}
