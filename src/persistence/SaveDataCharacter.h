#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"

// One saved character, stored under "Character_" + its slot id. Known to the rest of the game
// as SaveData::Character.
class SaveDataCharacter {
  public:
    // Slot id; 0 until first saved.
    int32_t slotId = 0;
    // The character's name ("Character_" + slot id when first saved).
    std::string name;
    // The character's note ("Memo" when first saved).
    std::string description;
    // Skin colour.
    engine::Color bodyColor{0, 0, 0, 0};
    // Main hair colour.
    engine::Color hairColor{0, 0, 0, 0};
    // Second hair colour of a two-colour gradient.
    engine::Color subHairColor{0, 0, 0, 0};
    // Ids of the parts worn.
    std::vector<int32_t> partIds;
    // Ids of the colour variations applied to worn parts.
    std::vector<int32_t> colorIds;

    // Cuts the name and the note to their field limits (GameConst::CharacterNameLimit and
    // CharacterNoteLimit characters) and brings colour channels into 0 to 1; appends the name of
    // each changed field to `clamped`.
    void Clamp(std::vector<std::string>& clamped);

    // The JSON object with the fields above, in this order; colours as {"r","g","b","a"}.
    nlohmann::ordered_json ToJson() const;
    // None when `value` is not an object or a field holds a value of the wrong kind.
    static std::optional<SaveDataCharacter> FromJson(const nlohmann::json& value);

    bool operator==(const SaveDataCharacter&) const = default;
};
