/*
 * Turns a content folder into asset packages, held in memory until all of them may be written. The
 * constructor reads the art and tables once, and each Build call then runs one group: pictures go
 * from requests through PictureSource, AtlasPacker and PngEncoder into a PackageWriter, while
 * text, layouts and sounds are checked and added as they are. Finished packages queue in
 * `pending`. WritePackages comes last and writes nothing if the shared diagnostics hold an error
 * from any step.
 */
#include "tools/src/ContentBuilder.h"

#include <functional>
#include <iostream>
#include <set>
#include <thread>
#include <tuple>

#include "tools/src/AtlasPacker.h"
#include "tools/src/FileBytes.h"
#include "tools/src/LayoutChecker.h"
#include "tools/src/LayoutFieldChecker.h"
#include "tools/src/ParallelJobs.h"
#include "tools/src/PhraseChecks.h"
#include "tools/src/PictureSource.h"
#include "tools/src/PngEncoder.h"
#include "tools/src/SliceBorders.h"
#include "tools/src/TableChecks.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using Kind = ArtCatalogue::Kind;

// SD sizes are half the HD ones, in step with the 0.5 scale, but the packer's border is not
// halved. A 2044 px sprite just fits an HD page with its 4 px of border, while at half size it
// needs 1022 + 4 = 1026 px, more than an SD page has.
constexpr int kHdPage = 2048;
constexpr int kSdPage = 1024;
constexpr int kHdIcon = 160;
constexpr int kSdIcon = 80;
constexpr int kHdIconMargin = 8;
constexpr int kSdIconMargin = 4;

}  // namespace

// Members are built in the order the header declares them, which must keep `options` and `quiet`
// first, `sources` before `art` and `tables`, those two before `icons`, and `sprites` last. The
// initialisers read `this->options` because the parameter of the same name has been moved from.
// With reportTableErrors off, problems found by `tables` and `icons` go to `quiet` and do not stop
// the packages from being written.
ContentBuilder::ContentBuilder(Options options, Diagnostics& diagnostics)
    : options(std::move(options)),
      diagnostics(diagnostics),
      sources(this->options.contentDir),
      cache(this->options.cacheDir),
      art(sources, diagnostics),
      tables(sources, this->options.reportTableErrors ? diagnostics : quiet),
      icons(art, tables, this->options.reportTableErrors ? diagnostics : quiet),
      sprites(art, icons) {}

std::vector<std::string> ContentBuilder::Groups() {
    return {"parts", "backgrounds", "itemicons", "tables", "ui", "entities", "sounds"};
}

// These names must match the ones the Build methods pass to Keep, which become the file names in
// the output folder. An unknown group gives an empty list.
std::vector<std::string> ContentBuilder::PackagesOf(const std::string& group) {
    if (group == "parts") return {"parts.hd", "parts.sd"};
    if (group == "backgrounds") return {"backgrounds.hd", "backgrounds.sd"};
    if (group == "itemicons") return {"itemicons.hd", "itemicons.sd"};
    if (group == "tables" || group == "ui" || group == "entities" || group == "sounds") {
        return {group};
    }
    return {};
}

// Success means that this group added no errors: with 3 errors reported earlier and still 3
// afterwards, the result is true. WritePackages looks at the total instead and would still refuse.
bool ContentBuilder::Build(const std::string& group) {
    int errorsBefore = diagnostics.ErrorCount();
    if (group == "parts") {
        BuildParts();
    } else if (group == "backgrounds") {
        BuildBackgrounds();
    } else if (group == "itemicons") {
        BuildItemIcons();
    } else if (group == "tables") {
        BuildTables();
    } else if (group == "ui") {
        BuildUi();
    } else if (group == "entities") {
        BuildEntities();
    } else if (group == "sounds") {
        BuildSounds();
    } else {
        diagnostics.Error(options.contentDir, "unknown package group \"" + group + "\"");
    }
    return diagnostics.ErrorCount() == errorsBefore;
}

void ContentBuilder::AddAtlas(PackageWriter& package, const std::string& atlas,
                              std::vector<Picture> pictures, double scale, int pageSize) {
    std::string error;
    // Pages are cut to what they hold, except the parts': a colour mask's offset is scaled by
    // the ratio of the part's page size to the mask's page size, which must stay whole.
    const bool cropPages = !atlas.starts_with("Parts");
    // Both "Parts" and "Parts_SD" match the prefix above and keep full pages; a new atlas whose
    // name starts the same way would too.
    auto packed = AtlasPacker::Pack(atlas, std::move(pictures), pageSize, scale, cropPages, &error);
    if (!packed) {
        diagnostics.Error(options.contentDir, error);
        return;
    }
    package.Add("atlases/" + atlas + ".json", packed->sheet, true);
    // The slots exist before the jobs start, so each job writes to its own string and needs no
    // lock.
    std::vector<std::string> pngs(packed->pages.size());
    ParallelJobs::Run(pngs.size(), options.threads,
                      [&](size_t i) { pngs[i] = PngEncoder::Encode(packed->pages[i]); });
    for (size_t i = 0; i < pngs.size(); ++i) {
        // An empty string marks a page that failed to encode. The entry is added all the same, but
        // the error keeps the package from being written.
        if (pngs[i].empty()) {
            diagnostics.Error(options.contentDir, "atlas " + atlas + ": page " + std::to_string(i) +
                                                      " does not encode");
        }
        package.Add("atlases/" + atlas + "_" + std::to_string(i) + ".png", std::move(pngs[i]),
                    false);
    }
}

// Sends one kind of art from the catalogue to a packed atlas. `scale` is used twice, for drawing
// the pictures and for the sheet's meta, so the two always agree.
void ContentBuilder::AddArtAtlas(PackageWriter& package, Kind kind, const std::string& atlas,
                                 double scale, int pageSize, const SliceBorders* borders) {
    std::vector<PictureSource::Request> requests;
    for (const auto& [name, file] : art.All(kind)) {
        PictureSource::Request request;
        request.name = name;
        request.file = file;
        request.scale = scale;
        requests.push_back(std::move(request));
    }
    PictureSource source(cache, options.threads, diagnostics);
    std::vector<Picture> pictures = source.Make(requests);
    // Has to come before packing, because AtlasPacker copies each picture's border into its frame.
    if (borders) borders->Apply(pictures, diagnostics);
    AddAtlas(package, atlas, std::move(pictures), scale, pageSize);
}

void ContentBuilder::BuildParts() {
    PackageWriter hd, sd;
    AddArtAtlas(hd, Kind::Parts, "Parts", 1.0, kHdPage);
    // Sprite names are the same in both atlases; only the atlas name, scale and page size differ.
    AddArtAtlas(sd, Kind::Parts, "Parts_SD", 0.5, kSdPage);
    Keep(std::move(hd), "parts.hd");
    Keep(std::move(sd), "parts.sd");
}

void ContentBuilder::BuildBackgrounds() {
    PackageWriter hd, sd;
    AddArtAtlas(hd, Kind::BackgroundImages, "BackgroundImages", 1.0, kHdPage);
    // Two atlases can share a package because their entry names begin with the atlas name.
    AddArtAtlas(hd, Kind::BackgroundObjects, "BackgroundObjects", 1.0, kHdPage);
    AddArtAtlas(sd, Kind::BackgroundImages, "BackgroundImages_SD", 0.5, kSdPage);
    AddArtAtlas(sd, Kind::BackgroundObjects, "BackgroundObjects_SD", 0.5, kSdPage);
    Keep(std::move(hd), "backgrounds.hd");
    Keep(std::move(sd), "backgrounds.sd");
}

void ContentBuilder::BuildItemIcons() {
    PictureSource source(cache, options.threads, diagnostics);
    PackageWriter hd, sd;
    std::vector<PictureSource::Request> hdIcons, sdIcons;
    for (const auto& [name, icon] : icons.Icons()) {
        // Queues every icon twice, at 160 px with a margin of 8 and at 80 px with a margin of 4,
        // so the margin is a twentieth of the size in both. The tuples hold pointers, so push_back
        // reaches the real lists.
        for (auto [requests, size, margin] : {std::tuple{&hdIcons, kHdIcon, kHdIconMargin},
                                              std::tuple{&sdIcons, kSdIcon, kSdIconMargin}}) {
            requests->push_back({.name = name,
                                 .file = icon.art,
                                 .iconSize = size,
                                 .iconMargin = margin,
                                 .colours = icon.colours,
                                 .subFile = icon.sub,
                                 .baseFile = icon.base,
                                 .underFiles = icon.under,
                                 .tint = icon.tint});
        }
    }
    // The icons are already requested at their final size, so the scale given here goes no further
    // than the sheet's meta.
    AddAtlas(hd, "ItemIcons", source.Make(hdIcons), 1.0, kHdPage);
    AddAtlas(sd, "ItemIcons_SD", source.Make(sdIcons), 0.5, kSdPage);
    Keep(std::move(hd), "itemicons.hd");
    Keep(std::move(sd), "itemicons.sd");
}

void ContentBuilder::BuildTables() {
    TableChecks::Check(tables, sprites, diagnostics);
    PackageWriter package;
    // Packs every table file in the folder, including any that CatalogueTables has no loader for.
    // The text goes in unchanged, even after a failed check, as the reported error already
    // prevents writing.
    for (const auto& file : sources.Tables()) {
        AddFile(package, "text/" + ContentSources::NameOf(file) + ".csv", file, true);
    }
    Keep(std::move(package), "tables");
}

void ContentBuilder::BuildUi() {
    PackageWriter package;
    // Without a borders file SliceBorders gets an empty path.
    SliceBorders borders(sources.UiBorders().value_or(""), diagnostics);
    // The UI has a single atlas at full scale and no SD package.
    AddArtAtlas(package, Kind::UI, "UI", 1.0, kHdPage, &borders);
    if (auto file = sources.Localization()) {
        // An unreadable file skips just the phrase check here; AddFile then reads it again and
        // reports the error.
        if (auto text = FileBytes::Read(*file))
            PhraseChecks::Check(*file, *text, tables, diagnostics);
        AddFile(package, "text/Localization.csv", *file, true);
    }
    if (auto file = sources.Credits()) AddFile(package, "text/Credits.txt", *file, true);
    AddJsonFiles(package, "layouts", sources.UiLayouts(), true);
    // Animations pass through LayoutChecker like layouts, but `false` leaves out the check of
    // component fields.
    AddJsonFiles(package, "animations", sources.Animations(), false);
    Keep(std::move(package), "ui");
}

void ContentBuilder::BuildEntities() {
    PackageWriter package;
    AddJsonFiles(package, "layouts", sources.EntityLayouts(), true);
    Keep(std::move(package), "entities");
}

void ContentBuilder::BuildSounds() {
    PackageWriter package;
    for (const auto& file : sources.Sounds()) {
        auto bytes = FileBytes::Read(file);
        if (!bytes) {
            diagnostics.Error(file, "cannot be read");
            continue;
        }
        bool isOgg = file.extension() == ".ogg";
        // A wave file has "RIFF" in bytes 0 to 3 and "WAVE" in bytes 8 to 11. The size test must
        // come first, because compare throws when its start lies beyond the end of the string.
        bool valid = isOgg ? bytes->compare(0, 4, "OggS") == 0
                           : bytes->size() > 12 && bytes->compare(0, 4, "RIFF") == 0 &&
                                 bytes->compare(8, 4, "WAVE") == 0;
        if (!valid) {
            diagnostics.Error(file, isOgg ? "is not an Ogg file" : "is not a RIFF WAVE file");
            continue;
        }
        // The entry keeps its extension, so click.ogg and click.wav can both be packed.
        std::string entry = "sounds/" + file.filename().string();
        if (package.Has(entry)) {
            diagnostics.Error(file, "a sound of the same name is already packed");
            continue;
        }
        // Wave files deflate well; Ogg Vorbis is compressed already.
        package.Add(entry, std::move(*bytes), !isOgg);
    }
    Keep(std::move(package), "sounds");
}

void ContentBuilder::AddJsonFiles(PackageWriter& package, const std::string& folder,
                                  const std::vector<fs::path>& files, bool layouts) {
    // Looks up an included layout for the field checker. A missing, unreadable or malformed file
    // gives none; the `false` makes parse return a discarded value instead of throwing.
    auto includes = [this](const std::string& name) -> std::optional<nlohmann::json> {
        auto file = sources.IncludedLayout(name);
        auto text = file ? FileBytes::Read(*file) : std::nullopt;
        if (!text) return std::nullopt;
        auto j = nlohmann::json::parse(*text, nullptr, false);
        if (j.is_discarded()) return std::nullopt;
        return j;
    };
    for (const auto& file : files) {
        auto text = FileBytes::Read(file);
        if (!text) {
            diagnostics.Error(file, "cannot be read");
            continue;
        }
        // Files that fail are left out here, and the parse below relies on that, since it throws
        // on malformed JSON.
        if (!LayoutChecker::Check(file, *text, sprites, diagnostics)) continue;
        if (layouts) {
            // Builds the name other layouts would use to include this file. Entity templates also
            // arrive with the folder "layouts", so the parent directory decides:
            // layouts/entities/Character.json gives "entities/Character", and
            // layouts/scenes/Shop.json gives "ui/Shop".
            const std::string asInclude =
                (folder == "layouts" && file.parent_path().filename() == "entities" ? "entities/"
                                                                                    : "ui/") +
                ContentSources::NameOf(file);
            LayoutFieldChecker::Check(file, *text, nlohmann::json::parse(*text), includes,
                                      IncludedLayouts().count(asInclude) > 0, diagnostics);
        }
        // Source subfolders are dropped, so layouts/ui/Shop.json and layouts/scenes/Shop.json both
        // become layouts/Shop.json. The first one stays and the second is an error.
        std::string entry = folder + "/" + ContentSources::NameOf(file) + ".json";
        if (package.Has(entry)) {
            diagnostics.Error(file, "another file already gives " + entry);
            continue;
        }
        package.Add(entry, std::move(*text), true);
    }
}

const std::set<std::string>& ContentBuilder::IncludedLayouts() {
    // Collected on first use and then kept; the optional tells "not collected yet" from "nothing
    // is included". UI and entity layouts are both read whichever group is built, because a file
    // of one group may be included from the other.
    if (!includedLayouts) {
        includedLayouts.emplace();
        std::vector<fs::path> files = sources.UiLayouts();
        for (const auto& file : sources.EntityLayouts()) files.push_back(file);
        std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& j) {
            // `contains` has to be tested first, because the const operator[] must not be given a
            // missing key.
            if (j.is_object() && j.contains("include") && j["include"].is_string())
                includedLayouts->insert(j["include"].get<std::string>());
            // Includes can sit at any depth, so the search goes into every array element and
            // object value.
            if (j.is_structured())
                for (const auto& item : j) collect(item);
        };
        // Unreadable files are passed over, and malformed ones parse to a discarded value that is
        // neither object nor array, so they add no names. Errors about them are left to
        // AddJsonFiles.
        for (const auto& file : files)
            if (auto text = FileBytes::Read(file))
                collect(nlohmann::json::parse(*text, nullptr, false));
    }
    return *includedLayouts;
}

void ContentBuilder::AddFile(PackageWriter& package, const std::string& entry, const fs::path& file,
                             bool compress) {
    auto bytes = FileBytes::Read(file);
    if (!bytes) {
        diagnostics.Error(file, "cannot be read");
        return;
    }
    package.Add(entry, std::move(*bytes), compress);
}

void ContentBuilder::Keep(PackageWriter package, const std::string& name) {
    pending.emplace_back(name, std::move(package));
}

bool ContentBuilder::WritePackages() {
    // Counts every error in the shared diagnostics, including those from the constructor and from
    // other groups, so one bad group holds back all packages.
    if (diagnostics.HasErrors()) return false;
    for (const auto& [name, package] : pending) {
        std::string error;
        if (!package.Write(options.outputDir / name, &error)) {
            diagnostics.Error(options.outputDir / name, error);
            return false;
        }
    }
    // Emptied so that a later call does not write the same packages again.
    pending.clear();
    return true;
}

}  // namespace tools
