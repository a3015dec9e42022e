#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tools {

// The source files of a content folder, by kind. Every folder is optional: a missing one
// simply contributes no files. Lists are sorted by path so builds are repeatable.
class ContentSources {
  public:
    explicit ContentSources(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root; }

    // Part art: art/parts/**/*.svg.
    std::vector<std::filesystem::path> PartArt() const;
    // Background pictures: art/backgrounds/images/**/*.svg.
    std::vector<std::filesystem::path> BackgroundImageArt() const;
    // Placeable objects, letters and text boxes: art/backgrounds/objects/**/*.svg.
    std::vector<std::filesystem::path> BackgroundObjectArt() const;
    // Extra item icons drawn on their own: art/icons/**/*.svg.
    std::vector<std::filesystem::path> IconArt() const;
    // UI kit: art/ui/**/*.svg and *.png.
    std::vector<std::filesystem::path> UiArt() const;
    // Nine-slice borders of UI sprites: art/ui/borders.json.
    std::optional<std::filesystem::path> UiBorders() const;
    // The app icon, packed into the UI atlas as "app_icon".
    std::optional<std::filesystem::path> AppIcon() const;
    // Data tables: tables/*.csv.
    std::vector<std::filesystem::path> Tables() const;
    // Phrases: phrases/Localization.csv.
    std::optional<std::filesystem::path> Localization() const;
    // Credits text: credits/Credits.txt.
    std::optional<std::filesystem::path> Credits() const;
    // UI layouts and scenes: layouts/ui/*.json and layouts/scenes/*.json.
    std::vector<std::filesystem::path> UiLayouts() const;
    // Entity templates: layouts/entities/*.json.
    std::vector<std::filesystem::path> EntityLayouts() const;
    // The layout file an include names: "ui/NAME" is layouts/ui or layouts/scenes NAME.json,
    // "entities/NAME" layouts/entities/NAME.json; nothing when there is none.
    std::optional<std::filesystem::path> IncludedLayout(const std::string& name) const;
    // Animator controllers: animations/*.json.
    std::vector<std::filesystem::path> Animations() const;
    // Sounds: sounds/*.ogg and *.wav.
    std::vector<std::filesystem::path> Sounds() const;

    // The asset name of a source file: its file name without extension.
    static std::string NameOf(const std::filesystem::path& file);

  private:
    std::vector<std::filesystem::path> Find(const std::filesystem::path& folder,
                                            const std::vector<std::string>& extensions,
                                            bool recursive) const;
    std::optional<std::filesystem::path> File(const std::filesystem::path& relative) const;

    std::filesystem::path root;
};

}  // namespace tools
