#pragma once

#include <filesystem>
#include <string_view>

#include "tools/src/Diagnostics.h"
#include "tools/src/SpriteIndex.h"

namespace tools {

// Checks a layout or animation JSON file: it must parse, and every object that names both an
// "atlas" and a non-empty "sprite" must name a sprite that atlas holds.
class LayoutChecker {
  public:
    // True when `text` parses; errors go to `diagnostics` with file, line and column.
    static bool Check(const std::filesystem::path& file, std::string_view text,
                      const SpriteIndex& sprites, Diagnostics& diagnostics);
};

}  // namespace tools
