#pragma once

#include <map>
#include <set>
#include <string>

#include "tools/src/ArtCatalogue.h"
#include "tools/src/ItemIconPlan.h"

namespace tools {

// The sprite names every atlas will hold, known before any picture is rasterised, so tables
// and layouts can be checked without building the picture packages.
class SpriteIndex {
  public:
    SpriteIndex(const ArtCatalogue& art, const ItemIconPlan& icons);

    // True when the atlas `atlas` (HD or "_SD" name) exists.
    bool HasAtlas(const std::string& atlas) const;
    // True when the atlas `atlas` holds the sprite `sprite`.
    bool Has(const std::string& atlas, const std::string& sprite) const;
    // Number of sprites the atlas `atlas` holds (0 for an unknown atlas).
    size_t Count(const std::string& atlas) const;

  private:
    std::map<std::string, std::set<std::string>> atlases;
};

}  // namespace tools
