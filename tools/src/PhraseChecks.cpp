/*
 * Loads the phrase table with the engine's loader and turns what that writes to the engine's log
 * into diagnostics. If the load succeeds, it then looks up the keys collected from the NPC,
 * friendship and mission tables in each language. The log is shared state, so it is cleared around
 * these steps.
 */
#include "tools/src/PhraseChecks.h"

#include <regex>
#include <string>
#include <vector>

#include "data/FriendshipData.h"
#include "data/MissionData.h"
#include "data/NpcData.h"
#include "engine/core/Log.h"
#include "engine/services/Localization.h"

namespace tools {

namespace {

// A localisation key named by a table row, with where it is written.
struct KeyUse {
    std::string table;
    int32_t id;
    // Zero-based index into the row's cells, so 1 is the second cell.
    size_t column;
    std::string key;
};

std::vector<KeyUse> KeysOfTables() {
    std::vector<KeyUse> uses;
    for (int i = 0; i < NpcData::Size(); ++i) {
        uses.push_back({"NpcData", NpcData::At(i)->TypeId, 1, NpcData::At(i)->NameLocaleKey});
    }
    for (int i = 0; i < FriendshipData::Size(); ++i) {
        const FriendshipData& line = *FriendshipData::At(i);
        uses.push_back({"FriendshipData", line.TypeId, 1, line.TextLocaleKey});
    }
    for (int i = 0; i < MissionData::Size(); ++i) {
        const MissionData& mission = *MissionData::At(i);
        uses.push_back({"MissionData", mission.TypeId, 3, mission.TextLocaleKey});
    }
    return uses;
}

}  // namespace

void PhraseChecks::Check(const std::filesystem::path& file, std::string_view text,
                         const CatalogueTables& tables, Diagnostics& diagnostics) {
    engine::Localization phrases;
    // Older entries must go first, or they would be reported as problems of this table.
    engine::Log::Clear();
    bool loaded = phrases.Load(text);
    static const std::regex lineOf(R"(line (\d+))");
    for (const auto& entry : engine::Log::Entries()) {
        if (entry.level == engine::Log::Level::Info) continue;
        std::smatch match;
        if (std::regex_search(entry.text, match, lineOf)) {
            diagnostics.Error(file, std::stoi(match[1]), 1, entry.text);
        } else {
            diagnostics.Error(file, entry.text);
        }
    }
    engine::Log::Clear();
    if (!loaded) return;

    for (const std::string& language : phrases.Languages()) {
        phrases.SetLanguage(language);
        for (const KeyUse& use : KeysOfTables()) {
            if (phrases.HasPhrase(use.key)) continue;
            std::string problem =
                use.table + " names \"" + use.key + "\", which has no " + language + " phrase";
            const TableText::Row* row = tables.RowOf(use.table, use.id);
            // The row may be unknown or shorter than expected; the error then names only the
            // table's file.
            if (row && use.column < row->cells.size()) {
                diagnostics.Error(tables.FileOf(use.table), row->line,
                                  row->cells[use.column].column, problem);
            } else {
                diagnostics.Error(tables.FileOf(use.table), problem);
            }
        }
    }
    engine::Log::Clear();
}

}  // namespace tools
