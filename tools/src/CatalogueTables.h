#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/src/ContentSources.h"
#include "tools/src/Diagnostics.h"
#include "tools/src/TableText.h"

namespace tools {

// Loads the six data tables of a content folder with the game's own record classes
// (PartsData::LoadData and the rest), so a table ships only if the game can read it. A table
// that does not load is reported at the line and column the game stopped at. Afterwards the
// records are in the game's classes (PartsData::At ...) for the checks and icons to read.
class CatalogueTables {
  public:
    // Loads every table of `sources`; errors go to `diagnostics`.
    CatalogueTables(const ContentSources& sources, Diagnostics& diagnostics);

    // The line of the row whose id is `id` in table `name`, or null.
    const TableText::Row* RowOf(const std::string& name, int32_t id) const;
    // The file of table `name`, empty when the table is missing.
    std::filesystem::path FileOf(const std::string& name) const;

  private:
    // Per table: its file, and its rows by id for error positions.
    std::map<std::string, std::filesystem::path> files;
    std::map<std::string, std::map<int32_t, TableText::Row>> rows;
};

}  // namespace tools
