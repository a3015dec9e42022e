/*
 * Writes real zip archives into a temporary folder and runs AssetLoader over them. Each test lays
 * out packages, sets the memory or platform the loader is to see, calls Initialize, then checks
 * the getters, the atlas requests and the log lines. The loader, log, services and data tables are
 * shared by the whole process, so the fixture resets them around each test, and tests with several
 * rounds also call GameStatics::ResetAll between rounds. Memory and platform have to be set before
 * Initialize, because package names and folders follow from them.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <map>

#include "app/GameStatics.h"
#include "data/AssetLoader.h"
#include "data/BackgroundData.h"
#include "data/NpcData.h"
#include "engine/core/Log.h"
#include "engine/render/AtlasRegistry.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/services/Services.h"
#include "support/TempFolder.h"

namespace {

// An atlas sheet with no sprites and no pages.
constexpr const char* EmptySheet = R"({"frames":{},"meta":{"scale":"1","pages":[]}})";

// Writes a zip archive with `entries` (name to bytes) at `path`.
void WriteZip(const std::filesystem::path& path,
              const std::map<std::string, std::string>& entries) {
    // libzip creates the archive file but not its folders, and a path such as packages/Android
    // does not exist yet.
    std::filesystem::create_directories(path.parent_path());
    int error = 0;
    // Truncating lets a test write a package a second time: the new archive replaces the old one
    // instead of adding to it.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // A failed ASSERT leaves only this helper; the calling test runs on with the failure recorded.
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, bytes] : entries) {
        // The last argument 0 leaves the bytes owned by `entries`. libzip reads them only in
        // zip_close, so the map has to outlive that call.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE), 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

// A content folder of small packages; each test chooses where they lie.
class AssetLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::Log::Clear();
        GameStatics::ResetAll();
        engine::AtlasRegistry::Clear();
        engine::Services::Get().folders.SetContentDir(folder.Path());
        engine::Services::Get().appInfo.SetPlatform("desktop");
    }
    // Undoes what a test set in the shared services, so that no later test sees a deleted content
    // folder or a leftover memory size.
    void TearDown() override {
        GameStatics::ResetAll();
        engine::AtlasRegistry::Clear();
        engine::Services::Get().folders.SetContentDir({});
        engine::Services::Get().appInfo.SetSystemMemoryMB(0);
        engine::Services::Get().appInfo.SetPlatform("desktop");
        // Loading empty text empties a table, which removes the rows Initialize put there.
        BackgroundData::LoadData("");
        NpcData::LoadData("");
    }
    // Every package of both sets, each picture package with its own atlas sheets, below `sub`.
    void WriteAllPackages(const std::filesystem::path& sub = {}) {
        const std::filesystem::path dir = folder.Path() / sub;
        for (const char* set : {"hd", "sd"}) {
            // The definition shows twice, in different forms: parts.sd holds
            // atlases/Parts_SD.json, while parts.hd holds atlases/Parts.json with no suffix.
            const std::string suffix = std::string(set) == "sd" ? "_SD" : "";
            WriteZip(dir / ("backgrounds." + std::string(set)),
                     {{"atlases/BackgroundImages" + suffix + ".json", EmptySheet},
                      {"atlases/BackgroundObjects" + suffix + ".json", EmptySheet}});
            WriteZip(dir / ("parts." + std::string(set)),
                     {{"atlases/Parts" + suffix + ".json", EmptySheet}});
            WriteZip(dir / ("itemicons." + std::string(set)),
                     {{"atlases/ItemIcons" + suffix + ".json", EmptySheet}});
        }
        WriteZip(dir / "tables",
                 {{"text/BackgroundData.csv", "1500,i,bg_001,BackgroundImage,0,0,0,0"},
                  {"text/NpcData.csv",
                   "1,Npc/Name01,100904,FFE6D5,6B4A3A,C28C6A,icon_friendship_01,800580"}});
        WriteZip(dir / "entities", {{"layouts/Character.json", R"({"name":"Character"})"}});
        // Broken.json is a lone brace, so the archive opens normally and only the parsing of that
        // layout fails.
        WriteZip(dir / "ui", {{"atlases/UI.json", EmptySheet},
                              {"layouts/Item.json", R"({"name":"Item"})"},
                              {"layouts/Broken.json", "{"}});
        WriteZip(dir / "sounds", {{"sounds/Silence.txt", "not a sound"}});
    }
    // The atlas name the request handler answers for `atlasName`.
    static std::string Answered(const std::string& atlasName) {
        // Stays "(none)" both when the handler gets a null atlas and when it has not run by the
        // time the request returns.
        std::string answered = "(none)";
        AssetLoader::RequestLateBindingAtlas(
            atlasName,
            [&](std::shared_ptr<engine::SpriteAtlas> a) { answered = a ? a->Name() : "(none)"; });
        return answered;
    }

    engine::TempFolder folder;
};

// Pins the memory limit from both sides: 2815 MB still selects the sd set and 2816 MB is the first
// value to select hd.
TEST_F(AssetLoaderTest, DefinitionFollowsReportedMemory) {
    WriteAllPackages();
    struct Case {
        int memory;
        const char* suffix;
        const char* atlasSuffix;
    };
    // The final case drops from 8192 to 1024, so a definition kept from the previous round would
    // show.
    for (const Case c : {Case{2815, ".sd", "_SD"}, Case{2816, ".hd", ""}, Case{8192, ".hd", ""},
                         Case{1024, ".sd", "_SD"}}) {
        SCOPED_TRACE(c.memory);
        // Without this, the Contains checks could match lines from an earlier case.
        engine::Log::Clear();
        engine::Services::Get().appInfo.SetSystemMemoryMB(c.memory);
        AssetLoader::Initialize();
        EXPECT_EQ(AssetLoader::IsHD(), std::string(c.suffix) == ".hd");
        for (const char* base : {"backgrounds", "parts", "itemicons"}) {
            const std::string name = base + std::string(c.suffix);
            EXPECT_TRUE(engine::Log::Contains("Loading package " + name)) << name;
            EXPECT_TRUE(engine::Log::Contains("Package " + name + " completed")) << name;
        }
        EXPECT_EQ(AssetLoader::PackageName(AssetLoader::PackageType::Parts),
                  "parts" + std::string(c.suffix));
        EXPECT_EQ(AssetLoader::PackageName(AssetLoader::PackageType::UI), "ui");
        EXPECT_EQ(engine::Log::Count("failed to load"), 0);
        EXPECT_TRUE(engine::Log::Contains("system memory : " + std::to_string(c.memory)));
        EXPECT_TRUE(engine::Log::Contains("graphics device version : "));
        // Callers ask by the plain name; with 2815 MB a request for "Parts" is answered by the
        // atlas "Parts_SD".
        EXPECT_EQ(Answered("Parts"), "Parts" + std::string(c.atlasSuffix));
        EXPECT_EQ(Answered("BackgroundImages"), "BackgroundImages" + std::string(c.atlasSuffix));
        EXPECT_EQ(Answered("ItemIcons"), "ItemIcons" + std::string(c.atlasSuffix));
        EXPECT_EQ(Answered("UI"), "UI") << "the ui package has no definition piece";
        EXPECT_EQ(Answered("Nowhere"), "(none)");
        EXPECT_TRUE(engine::Log::Contains("Atlas Nowhere is not listed"));
        GameStatics::ResetAll();
    }
}

// Nothing lies directly in the content folder here, so every package has to come from the
// platform's subfolder. Memory is not set, which does no harm because both the hd and the sd set
// are written.
TEST_F(AssetLoaderTest, PicturePackagesFallBackToThePlatformFolder) {
    struct Case {
        const char* platform;
        const char* folder;
    };
    for (const Case c : {Case{"desktop", "packages"}, Case{"android", "packages/Android"},
                         Case{"ios", "packages/iOS"}}) {
        SCOPED_TRACE(c.platform);
        // Archives left in "packages" by the desktop round could otherwise satisfy the android and
        // ios rounds.
        std::filesystem::remove_all(folder.Path() / "packages");
        engine::Log::Clear();
        engine::Services::Get().appInfo.SetPlatform(c.platform);
        WriteAllPackages(c.folder);
        AssetLoader::Initialize();
        for (int i = 0; i < AssetLoader::PackageTypeCount; ++i)
            EXPECT_TRUE(AssetLoader::IsLoaded(static_cast<AssetLoader::PackageType>(i))) << i;
        EXPECT_EQ(engine::Log::Count("failed to load"), 0);
        // Equality also shows that trying a second folder does not log a second "Loading package"
        // line.
        EXPECT_EQ(engine::Log::Count("Loading package "), AssetLoader::PackageTypeCount);
        EXPECT_EQ(engine::Log::Count(" completed"), AssetLoader::PackageTypeCount);
        EXPECT_NE(BackgroundData::Find(1500), nullptr) << "tables load from the fallback too";
        GameStatics::ResetAll();
    }
}

TEST_F(AssetLoaderTest, AMissingPackageIsLoggedAndYieldsNothing) {
    WriteAllPackages();
    std::filesystem::remove(folder.Path() / "entities");
    AssetLoader::Initialize();
    EXPECT_EQ(engine::Log::Count("Package entities failed to load"), 1);
    // "completed" is logged even after a failure, so it marks the end of the attempt; IsLoaded
    // tells whether the package is there.
    EXPECT_TRUE(engine::Log::Contains("Package entities completed"));
    EXPECT_FALSE(AssetLoader::IsLoaded(AssetLoader::PackageType::Entities));
    EXPECT_EQ(AssetLoader::GetEntity("Character"), nullptr);
    EXPECT_NE(AssetLoader::GetUI("Item"), nullptr);
}

TEST_F(AssetLoaderTest, GettersFindAssetsByName) {
    WriteAllPackages();
    EXPECT_EQ(AssetLoader::GetUI("Item"), nullptr) << "nothing before Initialize";
    EXPECT_FALSE(AssetLoader::GetTable("BackgroundData"));
    // 4096 MB is above the hd limit, which is why "Parts" is found further down and "Parts_SD" is
    // not.
    engine::Services::Get().appInfo.SetSystemMemoryMB(4096);
    AssetLoader::Initialize();
    const nlohmann::json* item = AssetLoader::GetUI("Item");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ((*item)["name"], "Item");
    // Compares addresses, not contents: a repeated call has to return the same parsed object.
    EXPECT_EQ(AssetLoader::GetUI("Item"), item) << "kept after the first load";
    EXPECT_EQ(AssetLoader::GetUI("Missing"), nullptr);
    EXPECT_EQ(AssetLoader::GetUI("Broken"), nullptr);
    EXPECT_TRUE(engine::Log::Contains("Layout Broken in package ui does not parse"));
    EXPECT_NE(AssetLoader::GetEntity("Character"), nullptr);
    EXPECT_EQ(AssetLoader::GetTable("NpcData").value_or(""),
              "1,Npc/Name01,100904,FFE6D5,6B4A3A,C28C6A,icon_friendship_01,800580");
    EXPECT_EQ(AssetLoader::GetSound("SoundButton"), nullptr);
    EXPECT_EQ(AssetLoader::GetPartSprite("anything"), nullptr) << "the atlas holds no such picture";
    EXPECT_NE(
        (AssetLoader::GetAsset<engine::SpriteAtlas>(AssetLoader::PackageType::Parts, "Parts")),
        nullptr);
    EXPECT_EQ(
        (AssetLoader::GetAsset<engine::SpriteAtlas>(AssetLoader::PackageType::Parts, "Parts_SD")),
        nullptr);
    EXPECT_NE(BackgroundData::Find(1500), nullptr);
    // The tables archive holds only BackgroundData and NpcData; Initialize logs a table it cannot
    // find and still loads the others.
    EXPECT_TRUE(engine::Log::Contains("Table PartsData is missing"));
}

// Requests made early are held until Initialize and then answered in the order they were made. The
// atlas name is settled only then: "Parts" becomes "Parts_SD" at 2815 MB, while "UI" has no
// variants.
TEST_F(AssetLoaderTest, AtlasRequestsBeforeInitializeAreAnsweredByIt) {
    WriteAllPackages();
    engine::Services::Get().appInfo.SetSystemMemoryMB(2815);
    // The waiting handlers hold a reference to this vector, so it has to live until Initialize has
    // run.
    std::vector<std::string> answers;
    for (const char* atlas : {"Parts", "UI"})
        AssetLoader::RequestLateBindingAtlas(atlas, [&](std::shared_ptr<engine::SpriteAtlas> a) {
            answers.push_back(a ? a->Name() : "(none)");
        });
    EXPECT_TRUE(answers.empty()) << "no package is open yet";
    AssetLoader::Initialize();
    EXPECT_EQ(answers, (std::vector<std::string>{"Parts_SD", "UI"}));
}

// Covers a sheet cut off in the middle and an empty one. A failed read has to be remembered, or
// each lookup would parse the sheet and log again.
TEST_F(AssetLoaderTest, ADamagedAtlasSheetIsReadAndLoggedOnce) {
    for (const char* sheet : {"{\"frames\":", ""}) {
        SCOPED_TRACE(std::string("sheet '") + sheet + "'");
        GameStatics::ResetAll();
        engine::AtlasRegistry::Clear();
        engine::Log::Clear();
        WriteAllPackages();
        // Replaces the good ui archive just written; the other packages stay intact.
        WriteZip(folder.Path() / "ui", {{"atlases/UI.json", sheet}});
        AssetLoader::Initialize();
        // Every frame of a screen asks again, through the registry and through the getter.
        for (int frame = 0; frame < 50; ++frame) {
            EXPECT_EQ(engine::AtlasRegistry::FindSprite("UI", "btn_shop_normal"), nullptr);
            EXPECT_EQ(AssetLoader::GetUISprite("btn_shop_normal"), nullptr);
        }
        // 50 frames with two lookups each make 100 requests, yet only one error line may appear.
        EXPECT_EQ(engine::Log::Count("atlas sheet does not parse"), 1);
    }
}

}  // namespace
