#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tools {

// A data table's text split into records and cells exactly as the game reads it: lines at
// line feeds, exactly empty lines skipped, "\n" sequences turned into line breaks, carriage
// returns removed, cells split at commas outside single-quoted stretches. Keeps where each
// cell started so errors can name a line and column.
class TableText {
  public:
    // One cell: its text as split (quotes still in) and its column in the file line.
    struct Cell {
        std::string text;
        int column = 1;
    };
    // One record line.
    struct Row {
        int line = 0;
        std::vector<Cell> cells;
    };

    // Splits `rawData` into rows.
    static std::vector<Row> Parse(std::string_view rawData);
};

}  // namespace tools
