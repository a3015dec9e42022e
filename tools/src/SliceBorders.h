#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/src/Diagnostics.h"
#include "tools/src/Picture.h"

namespace tools {

// The nine-slice borders of UI sprites, read from art/ui/borders.json:
//   {"popup_panel": [64, 64, 64, 64], ...}
// each value [left, bottom, right, top] in pixels of the untrimmed picture, the order the
// engine's sprites use. The builder writes them into the sheet, so a sliced image needs no
// border of its own.
class SliceBorders {
  public:
    // Reads `file`; a missing file means no borders. Errors go to `diagnostics`.
    SliceBorders(const std::filesystem::path& file, Diagnostics& diagnostics);

    // Gives each picture its border; a border for a sprite that is not there, or wider or
    // taller than its picture, is an error.
    void Apply(std::vector<Picture>& pictures, Diagnostics& diagnostics) const;

  private:
    std::filesystem::path file;
    std::map<std::string, std::array<int, 4>> borders;
};

}  // namespace tools
