#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Reads the cell types of the data tables.
//
// - int: a 32-bit signed decimal integer with an optional sign; blanks around it are allowed,
//   an empty cell is not.
// - bool: an int cell; 0 is false, every other value true.
// - text: the cell with every single quote removed; blanks stay.
// - enum: a member name, matched case-sensitively, or a member's number; blanks around it are
//   allowed.
class TableCell {
  public:
    // Reads an int cell; false when the cell is not one.
    static bool ReadInt(std::string_view cell, int32_t& value);
    // Reads a bool cell; false when the cell is not an int.
    static bool ReadBool(std::string_view cell, bool& value);
    // Reads a text cell (this never fails).
    static void ReadText(std::string_view cell, std::string& value);
    // Reads an enum cell whose members are `names` numbered from 0; false for anything else.
    static bool ReadEnum(std::string_view cell, std::span<const std::string_view> names,
                         int32_t& value);

    // The cell as it is quoted in an error line: line feeds shown as \n, long cells shortened.
    static std::string Excerpt(std::string_view cell);
};
