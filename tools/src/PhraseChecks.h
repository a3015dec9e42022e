#pragma once

#include <filesystem>
#include <string_view>

#include "tools/src/CatalogueTables.h"
#include "tools/src/Diagnostics.h"

namespace tools {

// Checks the phrase table (phrases/Localization.csv) with the engine's own loader: a line the
// app would skip or a key it would find twice is an error, and so is a localisation key that
// a table row names (NpcData NameLocaleKey, FriendshipData and MissionData TextLocaleKey)
// without a phrase in some language of the table.
class PhraseChecks {
  public:
    static void Check(const std::filesystem::path& file, std::string_view text,
                      const CatalogueTables& tables, Diagnostics& diagnostics);
};

}  // namespace tools
