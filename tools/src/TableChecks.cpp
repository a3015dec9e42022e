/*
 * Walks the loaded data rows and reports the ones whose pictures, text-box cells or variation
 * counts the game could not honour. The rows come from the static data classes, so these must be
 * filled before either method runs; `tables` only serves to turn a row id back into a file, line
 * and column. Within the check, one shared lookup either confirms a picture, reports it, or
 * tallies it for a warning given at the end. The summary line is independent of the check and
 * reads the same static rows.
 */
#include "tools/src/TableChecks.h"

#include <cstdio>
#include <map>

#include "data/BackgroundData.h"
#include "data/ColorVariationData.h"
#include "data/GameConst.h"
#include "data/PartsData.h"

namespace tools {

namespace {

// Cell positions of the picture names, for error messages.
constexpr size_t kIconColumn = 1;
// Zero-based index into a row's cells. This one and the icon index serve both PartsData and
// BackgroundData, so the two tables must keep these columns in the same places.
constexpr size_t kResourceColumn = 2;
constexpr size_t kIncludeArmsColumn = 4;
// Cell positions of a background row's price and new flag.
constexpr size_t kRequireCookieColumn = 5;
constexpr size_t kIsNewItemColumn = 6;

}  // namespace

// Returns nothing: the outcome is only what lands in `diagnostics`, and one bad row does not stop
// the others from being checked.
void TableChecks::Check(const CatalogueTables& tables, const SpriteIndex& sprites,
                        Diagnostics& diagnostics) {
    // Rows naming a picture of an atlas without any art, by table and atlas.
    std::map<std::pair<std::string, std::string>, int> unauthored;
    // True when the picture exists; otherwise reports it at the row's cell.
    auto require = [&](const std::string& table, int32_t id, size_t column,
                       const std::string& atlas, const std::string& sprite,
                       const std::string& what) {
        if (sprites.Has(atlas, sprite)) return true;
        // A count of zero also covers an atlas name the index does not know. Each caller stops at
        // a row's first failed picture, so a row adds at most one to a table and atlas pair and
        // the tally is a true row count.
        if (sprites.Count(atlas) == 0) {
            ++unauthored[{table, atlas}];
            return false;
        }
        const TableText::Row* row = tables.RowOf(table, id);
        std::string text = table + " " + what + " \"" + sprite + "\" is not in atlas " + atlas;
        // `column` picks the cell, while the cell's own `column` is its place in the text line. A
        // row that is not found or is too short still gets its error, just without a position.
        if (row && column < row->cells.size()) {
            diagnostics.Error(tables.FileOf(table), row->line, row->cells[column].column, text);
        } else {
            diagnostics.Error(tables.FileOf(table), text);
        }
        return false;
    };

    for (int i = 0; i < PartsData::Size(); ++i) {
        const PartsData& part = *PartsData::At(i);
        // When the part's own picture is missing, its icon and arm pictures are not looked up, so
        // one missing drawing gives one message instead of up to three.
        if (!require("PartsData", part.TypeId, kResourceColumn, "Parts", part.ResourceName,
                     "ResourceName")) {
            continue;
        }
        require("PartsData", part.TypeId, kIconColumn, "ItemIcons", part.IconName, "IconName");
        // For a top, IncludeArms is only a switch and the sleeve is named after the part itself.
        // For an outer it is the number of the arm picture, padded to three digits: 7 gives
        // "arm_outer_007", which several outers can share.
        if (part.PartType == PartType::Top && part.IncludeArms > 0) {
            require("PartsData", part.TypeId, kIncludeArmsColumn, "Parts",
                    part.ResourceName + "_arm", "sleeve picture");
        } else if (part.PartType == PartType::Outer && part.IncludeArms > 0) {
            char name[32];
            std::snprintf(name, sizeof name, "arm_outer_%03d", part.IncludeArms);
            require("PartsData", part.TypeId, kIncludeArmsColumn, "Parts", name, "arm picture");
        }
    }

    // A text box is placed the moment its widget is tapped, with no purchase and no viewed
    // step, so a price or a new flag on its row would show a mark that never goes away.
    auto refuseTextBoxCell = [&](const BackgroundData& item, size_t column,
                                 const std::string& text) {
        const TableText::Row* row = tables.RowOf("BackgroundData", item.TypeId);
        if (row && column < row->cells.size()) {
            diagnostics.Error(tables.FileOf("BackgroundData"), row->line, row->cells[column].column,
                              text);
        } else {
            diagnostics.Error(tables.FileOf("BackgroundData"), text);
        }
    };
    for (int i = 0; i < BackgroundData::Size(); ++i) {
        const BackgroundData& item = *BackgroundData::At(i);
        // This pass is separate from the picture pass below, so a text box with a missing picture
        // still has its price and flag checked.
        if (item.BackgroundType != BackgroundType::TextBox) continue;
        const std::string box = "BackgroundData text box " + std::to_string(item.TypeId);
        if (item.RequireCookie != 0)
            refuseTextBoxCell(item, kRequireCookieColumn,
                              box + " has a price of " + std::to_string(item.RequireCookie) +
                                  " cookies; text boxes are placed free");
        if (item.IsNewItem)
            refuseTextBoxCell(item, kIsNewItemColumn,
                              box + " is flagged new; text boxes never carry the new mark");
    }

    for (int i = 0; i < BackgroundData::Size(); ++i) {
        const BackgroundData& item = *BackgroundData::At(i);
        // Every kind other than a background image, letters and text boxes included, is looked up
        // among the objects.
        std::string atlas = item.BackgroundType == BackgroundType::BackgroundImage
                                ? "BackgroundImages"
                                : "BackgroundObjects";
        if (!require("BackgroundData", item.TypeId, kResourceColumn, atlas, item.ResourceName,
                     "ResourceName")) {
            continue;
        }
        require("BackgroundData", item.TypeId, kIconColumn, "ItemIcons", item.IconName, "IconName");
    }

    // Colour variations per part; the row that goes past the selector's count is reported.
    std::map<int32_t, int> variations;
    // Totals are counted first because the error is raised partway through a part's rows, yet its
    // message gives the full number.
    for (int i = 0; i < ColorVariationData::Size(); ++i)
        ++variations[ColorVariationData::At(i)->PartTypeId];
    std::map<int32_t, int> seen;
    for (int i = 0; i < ColorVariationData::Size(); ++i) {
        const ColorVariationData& variation = *ColorVariationData::At(i);
        // Testing for equality rather than "greater than" reports each part once: with a maximum
        // of 10, the 11th row is reported and the 12th passes silently.
        if (++seen[variation.PartTypeId] != GameConst::ColorVariationMaxCount + 1) continue;
        std::string text = "part " + std::to_string(variation.PartTypeId) + " has " +
                           std::to_string(variations[variation.PartTypeId]) +
                           " colour variation rows; the colour selector shows at most " +
                           std::to_string(GameConst::ColorVariationMaxCount);
        if (const TableText::Row* row =
                tables.RowOf("ColorVariationData", variation.ColorVariationId)) {
            diagnostics.Error(tables.FileOf("ColorVariationData"), row->line, 1, text);
        } else {
            diagnostics.Error(tables.FileOf("ColorVariationData"), text);
        }
    }

    // Given last, once the tallies are complete, and in order of table and then atlas because the
    // map is sorted.
    for (const auto& [where, count] : unauthored) {
        diagnostics.Warning(tables.FileOf(where.first),
                            std::to_string(count) + " rows name pictures of atlas " + where.second +
                                ", which has no art yet; not checked");
    }
}

std::string TableChecks::Counts() {
    int kinds[4] = {};
    for (int i = 0; i < BackgroundData::Size(); ++i) {
        const BackgroundData& item = *BackgroundData::At(i);
        if (item.TypeId == 0) continue;  // the empty background, never listed
        int kind = static_cast<int>(item.BackgroundType);
        // The kind is used as an array index, so a value outside the four slots is left out of the
        // counts. A new kind needs a larger array and its own entry in the text below.
        if (kind >= 0 && kind < 4) ++kinds[kind];
    }
    return std::to_string(PartsData::Size()) + " parts, " +
           std::to_string(ColorVariationData::Size()) + " colour variations, " +
           std::to_string(kinds[static_cast<int>(BackgroundType::BackgroundImage)]) +
           " background pictures, " +
           std::to_string(kinds[static_cast<int>(BackgroundType::Object)]) + " objects, " +
           std::to_string(kinds[static_cast<int>(BackgroundType::Alphabet)]) + " letters, " +
           std::to_string(kinds[static_cast<int>(BackgroundType::TextBox)]) + " text boxes";
}

}  // namespace tools
