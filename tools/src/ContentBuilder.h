#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/src/ArtCatalogue.h"
#include "tools/src/CatalogueTables.h"
#include "tools/src/ContentSources.h"
#include "tools/src/Diagnostics.h"
#include "tools/src/ItemIconPlan.h"
#include "tools/src/PackageWriter.h"
#include "tools/src/Picture.h"
#include "tools/src/RasterCache.h"
#include "tools/src/SliceBorders.h"
#include "tools/src/SpriteIndex.h"

namespace tools {

// Builds the asset packages from a content folder, one group of packages at a time, so the
// build system can rebuild only the packages whose sources changed.
class ContentBuilder {
  public:
    // Where to read, write and cache, and how many threads rasterise.
    struct Options {
        std::filesystem::path contentDir;
        std::filesystem::path outputDir;
        std::filesystem::path cacheDir;
        unsigned threads = 2;
        // Reports errors of the data tables; runs that build only picture or layout packages
        // leave that to the run that builds "tables", so no error is printed twice.
        bool reportTableErrors = true;
    };

    ContentBuilder(Options options, Diagnostics& diagnostics);

    // The package groups in build order: "parts", "backgrounds", "itemicons", "tables", "ui",
    // "entities", "sounds".
    static std::vector<std::string> Groups();
    // The package files a group writes.
    static std::vector<std::string> PackagesOf(const std::string& group);

    // Builds one group's packages in memory; false on any content error.
    bool Build(const std::string& group);
    // Writes every package built so far, unless any content error was reported: a run that
    // fails writes no package at all. False when nothing was written.
    bool WritePackages();

  private:
    void BuildParts();
    void BuildBackgrounds();
    void BuildItemIcons();
    void BuildTables();
    void BuildUi();
    void BuildEntities();
    void BuildSounds();

    // Rasterises `kind`'s art at `scale` and packs it into atlas `atlas` of `package`, with
    // the nine-slice `borders` when given.
    void AddArtAtlas(PackageWriter& package, ArtCatalogue::Kind kind, const std::string& atlas,
                     double scale, int pageSize, const SliceBorders* borders = nullptr);
    // Packs `pictures` and adds the sheet and pages to `package`.
    void AddAtlas(PackageWriter& package, const std::string& atlas, std::vector<Picture> pictures,
                  double scale, int pageSize);
    // Adds checked layout or animation files under `folder/` of `package`; layouts are also
    // checked against the fields their components declare.
    void AddJsonFiles(PackageWriter& package, const std::string& folder,
                      const std::vector<std::filesystem::path>& files, bool layouts);
    // Every layout name that some layout file includes ("ui/NewItems", "entities/Character").
    const std::set<std::string>& IncludedLayouts();
    // Adds a text file as is.
    void AddFile(PackageWriter& package, const std::string& entry,
                 const std::filesystem::path& file, bool compress);
    // Keeps a finished package until WritePackages.
    void Keep(PackageWriter package, const std::string& name);

    Options options;
    Diagnostics& diagnostics;
    // Table errors of groups other than "tables", which are not reported twice.
    Diagnostics quiet;
    ContentSources sources;
    std::optional<std::set<std::string>> includedLayouts;
    RasterCache cache;
    ArtCatalogue art;
    CatalogueTables tables;
    ItemIconPlan icons;
    SpriteIndex sprites;
    // Packages built and not yet written, with their file names.
    std::vector<std::pair<std::string, PackageWriter>> pending;
};

}  // namespace tools
