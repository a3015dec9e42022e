#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One remap row of the save-data migration: a row of the "MigrationData" table. Earlier layouts
// kept each colour of a part as a part of its own; a row names such an old id, the base part that
// replaces it and the colour variation that stands for its colour.
class MigrationData {
  public:
    // Row id, unique in the table.
    int32_t RowId = 0;
    // The layout version the row's step starts from (0 to 5).
    int32_t FromVersion = 0;
    // "Owned" for the owned-items list, "Worn" for the worn-parts list.
    std::string List;
    // The part id as the earlier layout stored it.
    int32_t OldPartsId = 0;
    // The base part that replaces it (equal to OldPartsId when the part kept its id).
    int32_t NewPartsId = 0;
    // The colour variation that stands for the old part's colour.
    int32_t ColorId = 0;

    // Parses the whole "MigrationData" table text and replaces every record with the result;
    // false at a data error (the rows before it stay loaded).
    static bool LoadData(std::string_view rawData);
    // The rows of one step's list ("Owned" or "Worn") in table order.
    static std::vector<const MigrationData*> Rows(int32_t fromVersion, std::string_view list);
    // Number of records.
    static int Size();
};
