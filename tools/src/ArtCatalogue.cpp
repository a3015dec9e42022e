/*
 * Builds one map per atlas family from sprite name to source file, and reports names given twice.
 * The constructor does all the filling; Find and All only look things up afterwards.
 */
#include "tools/src/ArtCatalogue.h"

namespace tools {

ArtCatalogue::ArtCatalogue(const ContentSources& content, Diagnostics& diagnostics) {
    auto add = [&](Kind kind, const std::filesystem::path& file, const std::string& name) {
        // A name already taken keeps its first file; the later file is the one reported, with the
        // first named in the text.
        auto [at, inserted] = sources[kind].emplace(name, file);
        if (!inserted) {
            diagnostics.Error(
                file, "sprite name \"" + name + "\" is also given by " + at->second.string());
        }
    };
    auto addAll = [&](Kind kind, const std::vector<std::filesystem::path>& files) {
        // Creates the family's map even when it has no files, since All uses at(), which throws
        // for an absent kind.
        sources[kind];
        for (const auto& file : files) add(kind, file, ContentSources::NameOf(file));
    };
    addAll(Kind::Parts, content.PartArt());
    addAll(Kind::BackgroundImages, content.BackgroundImageArt());
    addAll(Kind::BackgroundObjects, content.BackgroundObjectArt());
    addAll(Kind::Icons, content.IconArt());
    addAll(Kind::UI, content.UiArt());
    // The app icon comes after the UI art under a fixed name, so a UI picture of that name wins
    // and the icon is reported.
    if (auto icon = content.AppIcon()) add(Kind::UI, *icon, "app_icon");
}

std::optional<std::filesystem::path> ArtCatalogue::Find(Kind kind, const std::string& name) const {
    auto family = sources.find(kind);
    if (family == sources.end()) return std::nullopt;
    auto found = family->second.find(name);
    if (found == family->second.end()) return std::nullopt;
    return found->second;
}

const std::map<std::string, std::filesystem::path>& ArtCatalogue::All(Kind kind) const {
    return sources.at(kind);
}

}  // namespace tools
