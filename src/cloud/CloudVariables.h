#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cloud/CloudVariable.h"

// The cloud variables the app declares: a fixed set for the save's values plus one per saved
// background, character and NPC friendship, and how two copies of a variable merge.
class CloudVariables {
  public:
    // Key prefixes of the per-slot variables.
    static constexpr const char* BackgroundPrefix = "Background_";
    static constexpr const char* CharacterPrefix = "Character_";
    static constexpr const char* NpcFriendshipPrefix = "NpcFriendship_";
    // The variable that says a cloud save has been made.
    static constexpr const char* IsSavedKey = "IsSaved";

    // The fixed variables in the order a save writes them.
    static const std::vector<CloudVariable>& Fixed();
    // The declaration of `key`: a fixed variable, or a per-slot text variable of one of the
    // prefixes followed by a positive slot id; none for any other key.
    static std::optional<CloudVariable> Find(std::string_view key);
    // True when `value` is of the variable's kind (a currency never below zero, a date within
    // the dates that can be stored, a union text a JSON array of 32-bit integers).
    static bool Fits(const CloudVariable& variable, const nlohmann::json& value);
    // The value to store when this device writes `local` over the stored `stored`; `base` is
    // the value this device last saw stored (null when it saw none).
    static nlohmann::json Merge(const CloudVariable& variable, const nlohmann::json& local,
                                const nlohmann::json& stored, const nlohmann::json* base);
};
