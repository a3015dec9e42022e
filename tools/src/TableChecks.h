#pragma once

#include "tools/src/CatalogueTables.h"
#include "tools/src/Diagnostics.h"
#include "tools/src/SpriteIndex.h"

namespace tools {

// Checks that every picture a table row names is in the atlas the game looks it up in:
// part pictures and their sleeve and arm companions in "Parts", icons in "ItemIcons",
// background pictures in "BackgroundImages" and objects in "BackgroundObjects". An atlas with
// no art at all is not authored yet: its rows get one warning instead of an error each.
class TableChecks {
  public:
    static void Check(const CatalogueTables& tables, const SpriteIndex& sprites,
                      Diagnostics& diagnostics);
};

}  // namespace tools
