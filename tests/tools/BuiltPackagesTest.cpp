// Checks the packages the normal build made from the project's own content folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "PackageFile.h"
#include "data/BackgroundData.h"
#include "data/GameConst.h"
#include "data/NpcData.h"
#include "data/PartsData.h"
#include "engine/assets/Package.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"

namespace {

namespace fs = std::filesystem;

fs::path DataDir() {
    return MIMBREL_TEST_DATA_DIR;
}
// The source side, read to learn which files the packages must hold.
fs::path ContentDir() {
    return MIMBREL_CONTENT_SOURCE_DIR;
}

// The atlases each package must hold.
const std::map<std::string, std::vector<std::string>> kAtlases = {
    {"backgrounds.hd", {"BackgroundImages", "BackgroundObjects"}},
    {"backgrounds.sd", {"BackgroundImages_SD", "BackgroundObjects_SD"}},
    {"parts.hd", {"Parts"}},
    {"parts.sd", {"Parts_SD"}},
    {"itemicons.hd", {"ItemIcons"}},
    {"itemicons.sd", {"ItemIcons_SD"}},
    {"ui", {"UI"}},
    {"tables", {}},
    {"entities", {}},
    {"sounds", {}},
};

// The sprite names of an atlas sheet, read from its package.
std::set<std::string> SpritesOf(const std::string& package, const std::string& atlas) {
    // An atlas missing from the package gives an empty set, so the caller's lookups fail rather
    // than this function. A sheet that is not valid JSON makes parse throw, which fails the test.
    std::set<std::string> names;
    auto text = PackageFile(DataDir() / package).Read("atlases/" + atlas + ".json");
    if (!text) return names;
    const nlohmann::json sheet = nlohmann::json::parse(*text);
    for (const auto& [name, frame] : sheet["frames"].items()) names.insert(name);
    return names;
}

// A table absent from the package comes back as empty text, which leaves the verdict to the
// caller's ASSERT on LoadData.
std::string Table(const std::string& name) {
    return PackageFile(DataDir() / "tables").Read("text/" + name + ".csv").value_or("");
}

// Checks both directions: the listed sheets must be there, and no other sheet may be. Packages
// listed without atlases still have to open and must hold no sheet.
TEST(BuiltPackages, EveryPackageHoldsItsAtlasesWithTheirPages) {
    for (const auto& [package, atlases] : kAtlases) {
        PackageFile file(DataDir() / package);
        ASSERT_TRUE(file.IsOpen()) << package;
        std::set<std::string> expected;
        for (const std::string& atlas : atlases) {
            auto text = file.Read("atlases/" + atlas + ".json");
            ASSERT_TRUE(text) << package << " has no sheet " << atlas;
            auto sheet = nlohmann::json::parse(*text);
            // Atlases ending in _SD are held to half the page side of the others; UI has no such
            // twin and falls under the larger limit.
            int pageSize = atlas.ends_with("_SD") ? 1024 : 2048;
            const auto& pages = sheet["meta"]["pages"];
            const int pageCount = static_cast<int>(pages.size());
            // Parts pages are full squares (colour masks scale by the page ratio); the others
            // are cut to what they hold.
            const bool square = atlas.starts_with("Parts");
            for (const auto& page : pages) {
                if (square) {
                    EXPECT_EQ(page["size"]["w"], pageSize) << atlas;
                    EXPECT_EQ(page["size"]["h"], pageSize) << atlas;
                } else {
                    EXPECT_LE(page["size"]["w"], pageSize) << atlas;
                    EXPECT_LE(page["size"]["h"], pageSize) << atlas;
                }
                EXPECT_TRUE(file.Has("atlases/" + page["image"].get<std::string>())) << atlas;
            }
            for (const auto& [name, frame] : sheet["frames"].items()) {
                // Fatal, because the frame checks index `pages` with this number and the const
                // lookup does not check its range.
                const int page = frame["page"].get<int>();
                ASSERT_LT(page, pageCount) << atlas << " " << name;
                // A frame must end on its own page, which may be smaller than the limit: a sprite
                // 100 wide at x = 900 needs a page at least 1000 wide.
                EXPECT_LE(frame["frame"]["x"].get<int>() + frame["frame"]["w"].get<int>(),
                          pages[page]["size"]["w"].get<int>())
                    << atlas << " " << name;
                EXPECT_LE(frame["frame"]["y"].get<int>() + frame["frame"]["h"].get<int>(),
                          pages[page]["size"]["h"].get<int>())
                    << atlas << " " << name;
            }
            expected.insert("atlases/" + atlas + ".json");
        }
        // No atlas other than the listed ones.
        for (const std::string& entry : file.Names()) {
            // Page images share the atlases/ folder, so only the .json entries are compared with
            // the list.
            if (entry.starts_with("atlases/") && entry.ends_with(".json")) {
                EXPECT_TRUE(expected.count(entry)) << package << " holds " << entry;
            }
        }
    }
}

// Goes through the engine's own loader, with the sheet read directly as the yardstick for the
// sprite count.
TEST(BuiltPackages, TheEngineReadsEverySheetAndPage) {
    for (const auto& [name, atlases] : kAtlases) {
        auto package = engine::Package::Open((DataDir() / name).string());
        ASSERT_TRUE(package) << name;
        for (const std::string& atlas : atlases) {
            // Emptied before each atlas, so that the errors found below belong to this one.
            engine::Log::Clear();
            auto loaded = engine::SpriteAtlas::FromPackage(*package, atlas);
            ASSERT_TRUE(loaded) << atlas;
            EXPECT_EQ(loaded->SpriteCount(), SpritesOf(name, atlas).size()) << atlas;
            for (const auto& page : loaded->Pages()) EXPECT_TRUE(page) << atlas;
            for (const auto& entry : engine::Log::Entries()) {
                EXPECT_NE(entry.level, engine::Log::Level::Error) << atlas << ": " << entry.text;
            }
        }
    }
}

// Both picture sets are tested against the same rows, so a part needs the same sprite names in
// each. The ending "_SD" leads to Parts_SD in parts.sd, the empty one to Parts in parts.hd.
TEST(BuiltPackages, EveryPartRowsPicturesAreInTheSheets) {
    ASSERT_TRUE(PartsData::LoadData(Table("PartsData")));
    for (const std::string set : {"", "_SD"}) {
        const std::string package = set.empty() ? ".hd" : ".sd";
        auto parts = SpritesOf("parts" + package, "Parts" + set);
        auto icons = SpritesOf("itemicons" + package, "ItemIcons" + set);
        for (int i = 0; i < PartsData::Size(); ++i) {
            const PartsData& part = *PartsData::At(i);
            EXPECT_TRUE(parts.count(part.ResourceName)) << part.TypeId << " " << part.ResourceName;
            EXPECT_TRUE(icons.count(part.IconName)) << part.TypeId << " " << part.IconName;
            // For a Top, IncludeArms works as a switch: a positive value calls for one more
            // sprite, the resource name with _arm added.
            if (part.PartType == PartType::Top && part.IncludeArms > 0) {
                EXPECT_TRUE(parts.count(part.ResourceName + "_arm")) << part.TypeId;
            }
            // For an Outer it is a number that picks the arm sprite, padded to three digits: 7
            // asks for arm_outer_007.
            if (part.PartType == PartType::Outer && part.IncludeArms > 0) {
                char arm[32];
                std::snprintf(arm, sizeof arm, "arm_outer_%03d", part.IncludeArms);
                EXPECT_TRUE(parts.count(arm)) << part.TypeId << " " << arm;
            }
        }
    }
}

// Joins the row's prefix with the levels padded to two digits, _c01 up to _c12.
TEST(BuiltPackages, EveryNpcHasItsTwelveRewardIcons) {
    ASSERT_TRUE(NpcData::LoadData(Table("NpcData")));
    for (const std::string set : {"", "_SD"}) {
        auto icons =
            SpritesOf(std::string("itemicons") + (set.empty() ? ".hd" : ".sd"), "ItemIcons" + set);
        for (int i = 0; i < NpcData::Size(); ++i) {
            const NpcData& npc = *NpcData::At(i);
            for (int level = 1; level <= 12; ++level) {
                char suffix[8];
                std::snprintf(suffix, sizeof suffix, "_c%02d", level);
                EXPECT_TRUE(icons.count(npc.RewardIconNamePrefix + suffix))
                    << npc.RewardIconNamePrefix << suffix << set;
            }
        }
    }
}

// Presets count from 1, so the first name is icon_skin_001. Raising SkinPresetCount makes this
// test ask for the new icons in both sets.
TEST(BuiltPackages, EverySkinPresetHasItsIcon) {
    for (const std::string set : {"", "_SD"}) {
        auto icons =
            SpritesOf(std::string("itemicons") + (set.empty() ? ".hd" : ".sd"), "ItemIcons" + set);
        for (int i = 1; i <= GameConst::SkinPresetCount; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "icon_skin_%03d", i);
            EXPECT_TRUE(icons.count(name)) << name << set;
        }
    }
}

TEST(BuiltPackages, EveryBackgroundRowsPicturesAreInTheSheets) {
    ASSERT_TRUE(BackgroundData::LoadData(Table("BackgroundData")));
    // Without rows the loop below would check nothing and pass.
    ASSERT_GT(BackgroundData::Size(), 0);
    for (const std::string set : {"", "_SD"}) {
        const std::string package = set.empty() ? ".hd" : ".sd";
        auto icons = SpritesOf("itemicons" + package, "ItemIcons" + set);
        auto images = SpritesOf("backgrounds" + package, "BackgroundImages" + set);
        auto objects = SpritesOf("backgrounds" + package, "BackgroundObjects" + set);
        // Stops with one message when a sheet is missing or empty, instead of reporting a failure
        // for each row.
        ASSERT_FALSE(images.empty()) << "no BackgroundImages" << set << " sheet";
        ASSERT_FALSE(objects.empty()) << "no BackgroundObjects" << set << " sheet";
        for (int i = 0; i < BackgroundData::Size(); ++i) {
            const BackgroundData& item = *BackgroundData::At(i);
            // Rows of a type other than BackgroundImage are looked up in the objects sheet.
            const auto& pictures =
                item.BackgroundType == BackgroundType::BackgroundImage ? images : objects;
            EXPECT_TRUE(pictures.count(item.ResourceName))
                << item.TypeId << " " << item.ResourceName;
            EXPECT_TRUE(icons.count(item.IconName)) << item.TypeId << " " << item.IconName;
        }
    }
}

// The expected entries come from listing the source folders, so a new file with a listed extension
// is covered without a change here.
TEST(BuiltPackages, TextLayoutsAndSoundsOfTheContentFolderAreShipped) {
    struct Source {
        fs::path folder;
        std::string extension;
        std::string package;
        std::string entryFolder;
    };
    const Source sources[] = {
        {"tables", ".csv", "tables", "text/"},
        {"layouts/ui", ".json", "ui", "layouts/"},
        {"layouts/scenes", ".json", "ui", "layouts/"},
        {"animations", ".json", "ui", "animations/"},
        {"layouts/entities", ".json", "entities", "layouts/"},
        {"sounds", ".ogg", "sounds", "sounds/"},
        {"sounds", ".wav", "sounds", "sounds/"},
    };
    for (const Source& source : sources) {
        PackageFile package(DataDir() / source.package);
        std::error_code ec;
        // Looks at files directly in the folder, not in those below it. With `ec` given, a folder
        // that does not exist yields no entries instead of an exception, so it is skipped.
        for (const auto& entry : fs::directory_iterator(ContentDir() / source.folder, ec)) {
            if (entry.path().extension() != source.extension) continue;
            // Only the file name is kept: layouts/ui/A.json becomes layouts/A.json in the ui
            // package. Files of layouts/scenes map to the same place, so the two folders must not
            // share a file name.
            std::string name = source.entryFolder + entry.path().filename().string();
            EXPECT_TRUE(package.Has(name)) << source.package << " lacks " << name;
        }
    }
    PackageFile ui(DataDir() / "ui");
    EXPECT_TRUE(ui.Has("text/Credits.txt"));
    // The localisation table comes from phrases/ and is demanded only if the source has it; the
    // credits are demanded in any case.
    if (fs::exists(ContentDir() / "phrases/Localization.csv")) {
        EXPECT_TRUE(ui.Has("text/Localization.csv"));
    }
}

TEST(BuiltPackages, NamedSoundsAndUiSpritesExist) {
    PackageFile sounds(DataDir() / "sounds");
    for (const char* name : {"SoundButton", "RandomBox", "MiniGame", "MiniGameSuccess",
                             "MiniGameFailed", "SpinWheelBeep", "SpinWheelWin", "Yours", "BgmMain",
                             "BgmSub"}) {
        // Only an .ogg entry counts here, although the test above also accepts .wav files in this
        // package.
        EXPECT_TRUE(sounds.Has(std::string("sounds/") + name + ".ogg")) << name;
    }
    auto ui = SpritesOf("ui", "UI");
    for (const char* name : {"btn_shop_normal", "btn_shop_disable", "btn_menu_normal",
                             "btn_menu_disable", "white", "app_icon", "ripple", "new_mark"}) {
        EXPECT_TRUE(ui.count(name)) << name;
    }
    // Eighteen icons, menu_icon_00 to menu_icon_17, with the number padded to two digits.
    for (int i = 0; i <= 17; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "menu_icon_%02d", i);
        EXPECT_TRUE(ui.count(name)) << name;
    }
}

}  // namespace
