#pragma once

#include <string>

#include "tools/src/CatalogueTables.h"
#include "tools/src/Diagnostics.h"
#include "tools/src/SpriteIndex.h"

namespace tools {

// Checks that every picture a table row names is in the atlas the game looks it up in:
// part pictures and their sleeve and arm companions in "Parts", icons in "ItemIcons",
// background pictures in "BackgroundImages" and objects in "BackgroundObjects". An atlas with
// no art at all is not authored yet: its rows get one warning instead of an error each.
// A part may have at most GameConst::ColorVariationMaxCount colour variations, as many as the
// colour selector shows; the first row beyond that is an error. A text box is placed free and
// never shows a new mark, so a text-box row with a price or a new flag is an error at that cell.
class TableChecks {
  public:
    static void Check(const CatalogueTables& tables, const SpriteIndex& sprites,
                      Diagnostics& diagnostics);
    // One line counting the loaded rows: parts, colour variations, and the background items
    // by kind (pictures, letters, objects, text boxes).
    static std::string Counts();
};

}  // namespace tools
