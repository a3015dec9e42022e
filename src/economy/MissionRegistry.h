#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "economy/Mission.h"

// The mission kinds by the class name a mission row's ScriptName gives.
class MissionRegistry {
  public:
    // A new mission of the kind `scriptName` names; null for a name no kind has.
    static std::unique_ptr<Mission> Create(std::string_view scriptName);
    // The kind `scriptName` names; none for a name no kind has.
    static std::optional<MissionKind> KindOf(std::string_view scriptName);
};
