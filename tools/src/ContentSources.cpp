/*
 * Maps each kind of source file to a fixed place under one root folder. Lists come from Find,
 * which filters a folder by extension and sorts; single files come from File, which answers
 * nothing unless a regular file is there. Nothing is cached, so each call looks at the disk again,
 * and file contents are never read here. IncludedLayout goes the other way, from a name to a file,
 * and has to follow the same folders as UiLayouts and EntityLayouts.
 */
#include "tools/src/ContentSources.h"

#include <algorithm>
#include <cctype>

namespace tools {

namespace fs = std::filesystem;

ContentSources::ContentSources(fs::path root) : root(std::move(root)) {}

std::vector<fs::path> ContentSources::Find(const fs::path& folder,
                                           const std::vector<std::string>& extensions,
                                           bool recursive) const {
    std::vector<fs::path> files;
    fs::path base = root / folder;
    std::error_code ec;
    // The error_code form returns false for a missing folder instead of throwing.
    if (!fs::is_directory(base, ec)) return files;
    auto consider = [&](const fs::directory_entry& entry) {
        if (!entry.is_regular_file()) return;
        std::string extension = entry.path().extension().string();
        // Lowercasing lets "Wheel.SVG" match ".svg", so the entries of `extensions` must
        // themselves be lowercase and start with the dot. The unsigned char parameter matters
        // because tolower is undefined for negative values.
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (std::find(extensions.begin(), extensions.end(), extension) != extensions.end()) {
            files.push_back(entry.path());
        }
    };
    if (recursive) {
        for (const auto& entry : fs::recursive_directory_iterator(base, ec)) consider(entry);
    } else {
        for (const auto& entry : fs::directory_iterator(base, ec)) consider(entry);
    }
    // Directory iterators promise no order; without this sort the list could differ between
    // machines.
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<fs::path> ContentSources::File(const fs::path& relative) const {
    std::error_code ec;
    fs::path path = root / relative;
    if (fs::is_regular_file(path, ec)) return path;
    return std::nullopt;
}

std::vector<fs::path> ContentSources::PartArt() const {
    return Find("art/parts", {".svg"}, true);
}
std::vector<fs::path> ContentSources::BackgroundImageArt() const {
    return Find("art/backgrounds/images", {".svg"}, true);
}
std::vector<fs::path> ContentSources::BackgroundObjectArt() const {
    return Find("art/backgrounds/objects", {".svg"}, true);
}
std::vector<fs::path> ContentSources::IconArt() const {
    return Find("art/icons", {".svg"}, true);
}
std::vector<fs::path> ContentSources::UiArt() const {
    return Find("art/ui", {".svg", ".png"}, true);
}
std::optional<fs::path> ContentSources::UiBorders() const {
    return File("art/ui/borders.json");
}
std::optional<fs::path> ContentSources::AppIcon() const {
    return File("art/app-icon.svg");
}
std::vector<fs::path> ContentSources::Tables() const {
    return Find("tables", {".csv"}, false);
}
std::optional<fs::path> ContentSources::Localization() const {
    return File("phrases/Localization.csv");
}
std::optional<fs::path> ContentSources::Credits() const {
    return File("credits/Credits.txt");
}

std::vector<fs::path> ContentSources::UiLayouts() const {
    std::vector<fs::path> files = Find("layouts/ui", {".json"}, false);
    std::vector<fs::path> scenes = Find("layouts/scenes", {".json"}, false);
    // The joined list is not sorted again, so files from layouts/ui come before those from
    // layouts/scenes. When both hold the same name, ContentBuilder::AddJsonFiles therefore keeps
    // the one from layouts/ui.
    files.insert(files.end(), scenes.begin(), scenes.end());
    return files;
}
std::vector<fs::path> ContentSources::EntityLayouts() const {
    return Find("layouts/entities", {".json"}, false);
}
std::optional<fs::path> ContentSources::IncludedLayout(const std::string& name) const {
    const size_t slash = name.find('/');
    // Exactly one slash is accepted: "ui/NewItems" splits into "ui" and "NewItems.json", while
    // "NewItems" and "ui/a/b" give nothing.
    if (slash == std::string::npos || name.find('/', slash + 1) != std::string::npos)
        return std::nullopt;
    const std::string package = name.substr(0, slash);
    const std::string file = name.substr(slash + 1) + ".json";
    if (package == "entities") return File(fs::path("layouts/entities") / file);
    if (package != "ui") return std::nullopt;
    // The ui folder is tried before scenes, the same precedence that the order of UiLayouts gives.
    if (auto found = File(fs::path("layouts/ui") / file)) return found;
    return File(fs::path("layouts/scenes") / file);
}
std::vector<fs::path> ContentSources::Animations() const {
    return Find("animations", {".json"}, false);
}
std::vector<fs::path> ContentSources::Sounds() const {
    return Find("sounds", {".ogg", ".wav"}, false);
}

std::string ContentSources::NameOf(const fs::path& file) {
    // Only the last extension is dropped, so "a.b.json" gives "a.b". The folder is lost too, so
    // files in different subfolders can share a name.
    return file.stem().string();
}

}  // namespace tools
