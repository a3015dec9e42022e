/*
 * Builds one map from icon name to drawing source in a fixed series of passes: parts, paired
 * parts, backgrounds, reward icons, skin icons and last the ready-drawn icon files. A name belongs
 * to the pass that claims it first, because emplace leaves an existing entry alone. Rows whose art
 * is not found are passed over without a message. A clash of names is a warning between table rows
 * with different art, and an error for a drawn file.
 */
#include "tools/src/ItemIconPlan.h"

#include <cstdio>
#include <vector>

#include "character/ColorPreset.h"
#include "data/BackgroundData.h"
#include "data/ColorVariationData.h"
#include "data/NpcData.h"
#include "data/PartsData.h"

namespace tools {

ItemIconPlan::ItemIconPlan(const ArtCatalogue& art, const CatalogueTables& tables,
                           Diagnostics& diagnostics) {
    using Kind = ArtCatalogue::Kind;
    // Claims `name` for a table row; `table` and `id` serve only to find the file and line for the
    // warning.
    auto add = [&](const std::string& table, int32_t id, const std::string& name,
                   IconSource source) {
        auto [at, inserted] = icons.emplace(name, source);
        // Several rows may share a name when their main picture is the same; the first source
        // stays in either case.
        if (!inserted && at->second.art != source.art) {
            const TableText::Row* row = tables.RowOf(table, id);
            diagnostics.Warning(tables.FileOf(table),
                                "line " + std::to_string(row ? row->line : 0) + ": icon \"" + name +
                                    "\" is already drawn from " + at->second.art.string());
        }
    };

    for (int i = 0; i < PartsData::Size(); ++i) {
        const PartsData& part = *PartsData::At(i);
        if (auto source = art.Find(Kind::Parts, part.ResourceName)) {
            add("PartsData", part.TypeId, part.IconName, {.art = *source});
        }
    }
    // Attendance rewards paid as a pair (a back hair with another part of the same set and
    // day) get one combined icon, the back hair drawn beneath the other part.
    std::map<std::pair<int32_t, int32_t>, std::pair<const PartsData*, const PartsData*>> pairs;
    for (int i = 0; i < PartsData::Size(); ++i) {
        const PartsData& part = *PartsData::At(i);
        if (part.SetId <= 0) continue;
        // A new key starts with two null pointers. For SetId 3 and SetIndex 2, a back hair fills
        // the second slot and a part of another type the first; a further part for the same slot
        // replaces the one before.
        auto& [main, backHair] = pairs[{part.SetId, part.SetIndex}];
        (part.PartType == PartType::HairBack ? backHair : main) = &part;
    }
    for (const auto& [set, pair] : pairs) {
        const auto& [main, backHair] = pair;
        if (!main || !backHair) continue;
        auto mainArt = art.Find(Kind::Parts, main->ResourceName);
        auto backArt = art.Find(Kind::Parts, backHair->ResourceName);
        if (!mainArt || !backArt) continue;
        add("PartsData", main->TypeId, main->IconName + "_plus",
            {.art = *mainArt, .under = {*backArt}});
    }
    for (int i = 0; i < BackgroundData::Size(); ++i) {
        const BackgroundData& item = *BackgroundData::At(i);
        // Any type other than BackgroundImage is looked up among the objects.
        Kind kind = item.BackgroundType == BackgroundType::BackgroundImage
                        ? Kind::BackgroundImages
                        : Kind::BackgroundObjects;
        if (auto source = art.Find(kind, item.ResourceName)) {
            add("BackgroundData", item.TypeId, item.IconName, {.art = *source});
        }
    }
    for (int i = 0; i < NpcData::Size(); ++i) {
        const NpcData& npc = *NpcData::At(i);
        const PartsData* part = PartsData::Find(npc.RewardPartsId);
        if (!part) continue;
        auto source = art.Find(Kind::Parts, part->ResourceName);
        if (!source) continue;
        // The `_sub` and `_base` pictures are optional: an empty path stands for one that was not
        // found.
        IconSource icon{.art = *source,
                        .sub = art.Find(Kind::Parts, part->ResourceName + "_sub").value_or(""),
                        .base = art.Find(Kind::Parts, part->ResourceName + "_base").value_or("")};
        std::vector<const ColorVariationData*> variations;
        // Row order decides which variation belongs to which level, since the list is indexed by
        // level - 1 below.
        for (int v = 0; v < ColorVariationData::Size(); ++v) {
            const ColorVariationData* variation = ColorVariationData::At(v);
            if (variation->PartTypeId == part->TypeId) variations.push_back(variation);
        }
        const TableText::Row* row = tables.RowOf("NpcData", npc.TypeId);
        // Too few variations cost only the missing levels: with 9 of them the loop below still
        // plans _c01 to _c09. Variations past the twelfth are ignored.
        if (static_cast<int>(variations.size()) < RewardLevels) {
            diagnostics.Warning(tables.FileOf("NpcData"),
                                "line " + std::to_string(row ? row->line : 0) + ": reward part " +
                                    std::to_string(part->TypeId) + " has " +
                                    std::to_string(variations.size()) + " colour variations, " +
                                    std::to_string(RewardLevels) + " reward icons need as many");
        }
        for (int level = 1; level <= RewardLevels && level <= static_cast<int>(variations.size());
             ++level) {
            const ColorVariationData& variation = *variations[level - 1];
            // Only the colours change between levels; `add` takes its source by value, so reusing
            // `icon` does not alter entries already planned.
            icon.colours = VariationBaker::ColoursOf(variation);
            char suffix[16];
            std::snprintf(suffix, sizeof suffix, "_c%02d", level);
            add("NpcData", npc.TypeId, npc.RewardIconNamePrefix + suffix, icon);
        }
    }
    if (auto head = art.Find(Kind::Parts, SkinIconArt)) {
        for (size_t i = 0; i < ColorPreset::BodyColors.size(); ++i) {
            const engine::Color& skin = ColorPreset::BodyColors[i];
            char name[32];
            // Names count from 1, so BodyColors[0] becomes icon_skin_001.
            std::snprintf(name, sizeof name, "icon_skin_%03zu", i + 1);
            icons.emplace(name, IconSource{.art = *head, .tint = skin});
        }
    }
    // This pass must come last, so that a drawn file is compared with the names planned above. On
    // a clash the planned source stays.
    for (const auto& [name, file] : art.All(Kind::Icons)) {
        auto [at, inserted] = icons.emplace(name, IconSource{.art = file});
        if (!inserted) {
            diagnostics.Error(file, "icon \"" + name + "\" is also drawn from " +
                                        at->second.art.string() + " for a table row");
        }
    }
}

}  // namespace tools
