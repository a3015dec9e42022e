#pragma once

#include <map>
#include <string>

#include "tools/src/ArtCatalogue.h"
#include "tools/src/CatalogueTables.h"
#include "tools/src/Diagnostics.h"
#include "tools/src/IconSource.h"

namespace tools {

// Which item icons the "ItemIcons" atlases hold and what each is drawn from: one per PartsData
// row (IconName from ResourceName), a combined IconName + "_plus" icon for every pair of
// attendance reward parts (a back hair and another part paid on the same day), one per
// BackgroundData row (IconName from its picture or object), the friendship reward icons of every
// NpcData row (RewardIconNamePrefix + "_c01" to
// "_c12", the reward part in its first twelve colour variations), the skin preset icons
// "icon_skin_001" to "icon_skin_029" (the head picture in each ColorPreset::BodyColors entry,
// tinted as the game tints body layers), and every extra icon drawn under art/icons.
class ItemIconPlan {
  public:
    // Reward levels of the friendship story, one reward icon each.
    static constexpr int RewardLevels = 12;
    // The part picture that skin icons show.
    static constexpr const char* SkinIconArt = "head";

    ItemIconPlan(const ArtCatalogue& art, const CatalogueTables& tables, Diagnostics& diagnostics);

    // Icon name to what it is drawn from, in name order.
    const std::map<std::string, IconSource>& Icons() const { return icons; }

  private:
    std::map<std::string, IconSource> icons;
};

}  // namespace tools
