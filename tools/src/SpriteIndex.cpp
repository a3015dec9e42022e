/*
 * Collects sprite names per atlas from the art catalogue and the icon plan, then answers lookups
 * from these sets. The "_SD" atlases get a copy of the names of their full-size atlas, and UI has
 * none.
 */
#include "tools/src/SpriteIndex.h"

namespace tools {

SpriteIndex::SpriteIndex(const ArtCatalogue& art, const ItemIconPlan& icons) {
    using Kind = ArtCatalogue::Kind;
    auto fill = [&](const std::string& atlas, Kind kind, bool withSd) {
        auto& names = atlases[atlas];
        for (const auto& entry : art.All(kind)) names.insert(entry.first);
        // Adding a map entry leaves the `names` reference valid.
        if (withSd) atlases[atlas + "_SD"] = names;
    };
    fill("Parts", Kind::Parts, true);
    fill("BackgroundImages", Kind::BackgroundImages, true);
    fill("BackgroundObjects", Kind::BackgroundObjects, true);
    fill("UI", Kind::UI, false);
    auto& iconNames = atlases["ItemIcons"];
    for (const auto& entry : icons.Icons()) iconNames.insert(entry.first);
    atlases["ItemIcons_SD"] = iconNames;
}

bool SpriteIndex::HasAtlas(const std::string& atlas) const {
    return atlases.count(atlas) != 0;
}

bool SpriteIndex::Has(const std::string& atlas, const std::string& sprite) const {
    // Uses find rather than operator[], so asking for an unknown atlas does not create it.
    auto found = atlases.find(atlas);
    return found != atlases.end() && found->second.count(sprite) != 0;
}

size_t SpriteIndex::Count(const std::string& atlas) const {
    auto found = atlases.find(atlas);
    return found == atlases.end() ? 0 : found->second.size();
}

}  // namespace tools
