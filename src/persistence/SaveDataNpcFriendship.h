#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

// The friendship with one NPC, stored under "NpcFriendship_" + its NPC id. Known to the rest of
// the game as SaveData::NpcFriendship.
class SaveDataNpcFriendship {
  public:
    // NpcData id.
    int32_t npcId = 0;
    // Friendship level.
    int32_t level = 1;
    // Experience within the level.
    int32_t exp = 0;
    // Ids of the NPC's lines not yet shown.
    std::vector<int32_t> remainTextIds;

    // The JSON object with the fields above, in this order.
    nlohmann::ordered_json ToJson() const;
    // None when `value` is not an object or a field holds a value of the wrong kind.
    static std::optional<SaveDataNpcFriendship> FromJson(const nlohmann::json& value);

    bool operator==(const SaveDataNpcFriendship&) const = default;
};
