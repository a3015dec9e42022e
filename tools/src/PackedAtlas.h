#pragma once

#include <string>
#include <vector>

#include "tools/src/Image.h"

namespace tools {

// The result of packing one atlas: its page pictures and its JSON sheet.
struct PackedAtlas {
    // Atlas name; page i is stored as "<name>_<i>.png".
    std::string name;
    std::vector<Image> pages;
    // The sheet in the TexturePacker hash format with a page index per frame.
    std::string sheet;
};

}  // namespace tools
