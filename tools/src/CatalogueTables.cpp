/*
 * Runs each table through the game's own loader and, beside it, through TableText, which keeps the
 * line and column of every cell. The loaders report problems in the engine's log, so the log is
 * cleared before each load and its errors are then turned into diagnostics at a place in the file.
 * The rows kept by id let later checks point at a record's line.
 */
#include "tools/src/CatalogueTables.h"

#include <charconv>
#include <optional>
#include <regex>

#include "data/BackgroundData.h"
#include "data/ColorVariationData.h"
#include "data/FriendshipData.h"
#include "data/MigrationData.h"
#include "data/MissionData.h"
#include "data/NpcData.h"
#include "data/PartsData.h"
#include "engine/core/Log.h"
#include "tools/src/FileBytes.h"

namespace tools {

namespace {

// The tables and their loaders, in the order the game loads them.
struct TableLoader {
    const char* name;
    bool (*load)(std::string_view);
};
constexpr TableLoader kLoaders[] = {
    {"BackgroundData", &BackgroundData::LoadData},
    {"FriendshipData", &FriendshipData::LoadData},
    {"MigrationData", &MigrationData::LoadData},
    {"MissionData", &MissionData::LoadData},
    {"NpcData", &NpcData::LoadData},
    {"PartsData", &PartsData::LoadData},
    {"ColorVariationData", &ColorVariationData::LoadData},
};

// Reads the number a cell starts with, after blanks and one plus sign: " +7" gives 7 and "12a"
// gives 12. Text such as "id", an empty cell or a number too large for int gives none, so header
// rows get no id.
std::optional<int> LeadingInt(std::string_view cell) {
    while (!cell.empty() && (cell.front() == ' ' || cell.front() == '\t')) cell.remove_prefix(1);
    if (!cell.empty() && cell.front() == '+') cell.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (error != std::errc()) return std::nullopt;
    return value;
}

}  // namespace

CatalogueTables::CatalogueTables(const ContentSources& sources, Diagnostics& diagnostics) {
    for (const auto& file : sources.Tables()) files[ContentSources::NameOf(file)] = file;

    // Finds the position inside a log message; the second number is used below as a zero-based
    // cell index, not a character column.
    static const std::regex position(R"(line (\d+), column (\d+))");
    for (const TableLoader& loader : kLoaders) {
        auto found = files.find(loader.name);
        if (found == files.end()) {
            // The loader still runs, on empty text, and its result is ignored; a missing table is
            // a warning and not an error.
            loader.load("");
            diagnostics.Warning(sources.Root() / "tables",
                                std::string(loader.name) + ".csv is missing; the table is empty");
            continue;
        }
        const std::string text = FileBytes::Read(found->second).value_or("");

        std::vector<TableText::Row> parsed = TableText::Parse(text);
        // Filled before the load, so RowOf also works for a table the game rejects. With a
        // repeated id, emplace keeps the first row.
        auto& byId = rows[loader.name];
        for (const TableText::Row& row : parsed) {
            if (auto id = LeadingInt(row.cells[0].text)) byId.emplace(*id, row);
        }

        // Drops older entries, so that the errors read below come from this table alone.
        engine::Log::Clear();
        if (loader.load(text)) continue;
        bool reported = false;
        for (const auto& entry : engine::Log::Entries()) {
            if (entry.level != engine::Log::Level::Error) continue;
            std::smatch match;
            if (std::regex_search(entry.text, match, position)) {
                int line = std::stoi(match[1]);
                size_t cell = std::stoul(match[2]);
                int column = 1;
                for (const TableText::Row& row : parsed) {
                    if (row.line != line) continue;
                    // Turns the cell index into a character column. An index past the last cell
                    // points just behind the row's end: a last cell at column 20 with 5 characters
                    // gives 25. If no row has that line, the column stays 1.
                    if (cell < row.cells.size()) {
                        column = row.cells[cell].column;
                    } else if (!row.cells.empty()) {
                        column = row.cells.back().column +
                                 static_cast<int>(row.cells.back().text.size());
                    }
                }
                diagnostics.Error(found->second, line, column, entry.text);
            } else {
                diagnostics.Error(found->second, entry.text);
            }
            reported = true;
        }
        // A loader may fail without logging an error, and the failure must still be reported.
        if (!reported) diagnostics.Error(found->second, "the table does not load");
    }
    engine::Log::Clear();
}

// The pointer leads into this object's own map, so it must not outlive the object. An unknown
// table and an unknown id both give null.
const TableText::Row* CatalogueTables::RowOf(const std::string& name, int32_t id) const {
    auto table = rows.find(name);
    if (table == rows.end()) return nullptr;
    auto row = table->second.find(id);
    return row == table->second.end() ? nullptr : &row->second;
}

std::filesystem::path CatalogueTables::FileOf(const std::string& name) const {
    auto found = files.find(name);
    return found == files.end() ? std::filesystem::path() : found->second;
}

}  // namespace tools
