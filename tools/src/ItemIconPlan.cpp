#include "tools/src/ItemIconPlan.h"

#include "data/BackgroundData.h"
#include "data/PartsData.h"

namespace tools {

ItemIconPlan::ItemIconPlan(const ArtCatalogue& art, const CatalogueTables& tables,
                           Diagnostics& diagnostics) {
    using Kind = ArtCatalogue::Kind;
    auto add = [&](const std::string& table, int32_t id, const std::string& name,
                   const std::filesystem::path& source) {
        auto [at, inserted] = icons.emplace(name, source);
        if (!inserted && at->second != source) {
            const TableText::Row* row = tables.RowOf(table, id);
            diagnostics.Warning(tables.FileOf(table),
                                "line " + std::to_string(row ? row->line : 0) + ": icon \"" + name +
                                    "\" is already rendered from " + at->second.string());
        }
    };

    for (int i = 0; i < PartsData::Size(); ++i) {
        const PartsData& part = *PartsData::At(i);
        if (auto source = art.Find(Kind::Parts, part.ResourceName)) {
            add("PartsData", part.TypeId, part.IconName, *source);
        }
    }
    for (int i = 0; i < BackgroundData::Size(); ++i) {
        const BackgroundData& item = *BackgroundData::At(i);
        Kind kind = item.BackgroundType == BackgroundType::BackgroundImage
                        ? Kind::BackgroundImages
                        : Kind::BackgroundObjects;
        if (auto source = art.Find(kind, item.ResourceName)) {
            add("BackgroundData", item.TypeId, item.IconName, *source);
        }
    }
    for (const auto& [name, file] : art.All(Kind::Icons)) {
        auto [at, inserted] = icons.emplace(name, file);
        if (!inserted) {
            diagnostics.Error(file, "icon \"" + name + "\" is also rendered from " +
                                        at->second.string() + " for a table row");
        }
    }
}

}  // namespace tools
