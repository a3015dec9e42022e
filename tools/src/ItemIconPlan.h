#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "tools/src/ArtCatalogue.h"
#include "tools/src/CatalogueTables.h"
#include "tools/src/Diagnostics.h"

namespace tools {

// Which item icons the "ItemIcons" atlases hold and which art each is rendered from: one per
// PartsData row (IconName from ResourceName), one per BackgroundData row (IconName from its
// picture or object), and every extra icon drawn under art/icons.
class ItemIconPlan {
  public:
    ItemIconPlan(const ArtCatalogue& art, const CatalogueTables& tables, Diagnostics& diagnostics);

    // Icon name to the SVG it is rendered from, in name order.
    const std::map<std::string, std::filesystem::path>& Icons() const { return icons; }

  private:
    std::map<std::string, std::filesystem::path> icons;
};

}  // namespace tools
