/*
 * Runs the content tool on small temporary content folders and checks the packages it writes and
 * the messages it prints. A test fills a ContentFolder, often through WriteGoodContent, calls
 * Build for some package groups and then opens the results with PackageFile, or with Sheet when it
 * needs the JSON of one atlas. The good content is shared by tests that rely on its exact sizes,
 * ids and names, so a change to it has to be followed through their expected numbers. The error
 * cases start from the same good content and spoil one thing each.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "ContentFolder.h"
#include "PackageFile.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace {

// The three picture groups come as an .hd and .sd pair, the other four groups as one package. A
// full build has to produce every name here, even when the content folder is almost empty.
const char* const kAllPackages[] = {
    "backgrounds.hd", "backgrounds.sd", "parts.hd", "parts.sd", "itemicons.hd",
    "itemicons.sd",   "tables",         "entities", "ui",       "sounds"};

// The fifth cell asks for a further picture: 1 on the Top needs top_001_arm, and 2 on the Outer
// needs arm_outer_002. The text is also compared as a whole with the packed table, so it must stay
// exactly as the tool stores it.
const char* const kParts =
    "700001,icon_top_001,top_001,Top,1,0,0,0,0,0,0,0,0,0,0,0\n"
    "800001,icon_outer_001,outer_001,Outer,2,0,0,0,50,1,0,0,0,0,0,0\n";
const char* const kBackgrounds =
    "1,icon_bg_001,bg_001,BackgroundImage,0,0,0,0\n"
    "2,icon_obj_001,obj_001,Object,0,0,0,0\n";
// `count` colour variations of the top 700001 (its selector shows at most 16).
std::string TopVariations(int count) {
    // The id puts the variation number in front of the part id: k = 1 gives 100700001 and k = 16
    // gives 1600700001. The sum is computed as int, so with 32 bits k = 21 is the last that fits
    // (2100700001).
    std::string rows;
    for (int k = 1; k <= count; ++k) {
        rows += std::to_string(k * 100000000 + 700001) + ",700001,top_001," + std::to_string(k) +
                ",F7A8BF,,,,,,0\n";
    }
    return rows;
}
// Names sprites of two atlases. btn_x is a drawn UI picture, while icon_top_001 has no art file:
// it is the icon named by the first row of kParts, so that row and this layout must agree.
const char* const kItemLayout =
    R"({"name": "Item", "components": [{"type": "Image", "atlas": "UI", "sprite": "btn_x"},)"
    R"( {"type": "Image", "atlas": "ItemIcons", "sprite": "icon_top_001"}]})";

// A content folder with a little of everything: parts with a sleeve and an arm picture, a
// top with as many colour variations as the selector shows, a background and an object, a UI
// picture, tables, layouts and a sound.
void WriteGoodContent(const ContentFolder& folder) {
    // The arguments are the picture's width and height, then the rectangle's x, y, width and
    // height. The half-size and icon tests derive their expected numbers from this 100 x 50
    // rectangle at (20, 40).
    folder.Write("art/parts/top_001.svg", ContentFolder::RectSvg(200, 300, 20, 40, 100, 50));
    folder.Write("art/parts/top_001_arm.svg", ContentFolder::RectSvg(200, 300, 10, 60, 20, 80));
    folder.Write("art/parts/outer_001.svg", ContentFolder::RectSvg(200, 300, 30, 30, 140, 160));
    // The number in the file name comes from the 2 in the Outer row of kParts, not from the part's
    // own name outer_001.
    folder.Write("art/parts/arm_outer_002.svg", ContentFolder::RectSvg(200, 300, 5, 50, 30, 90));
    folder.Write("art/backgrounds/images/bg_001.svg",
                 ContentFolder::RectSvg(320, 180, 0, 0, 320, 180, "#80c0f0"));
    folder.Write("art/backgrounds/objects/obj_001.svg",
                 ContentFolder::RectSvg(100, 100, 30, 30, 40, 40, "#f0c040"));
    folder.Write("art/ui/btn_x.svg", ContentFolder::RectSvg(64, 32, 0, 0, 64, 32, "#ffffff"));
    folder.Write("art/ui/borders.json", R"({"btn_x": [8, 4, 10, 6]})");
    folder.Write("tables/PartsData.csv", kParts);
    folder.Write("tables/BackgroundData.csv", kBackgrounds);
    // Sixteen rows sit exactly on the selector's limit, so the good content also proves that the
    // limit itself is accepted; an error case uses 20 to go past it.
    folder.Write("tables/ColorVariationData.csv", TopVariations(16));
    folder.Write("layouts/ui/Item.json", kItemLayout);
    folder.Write("layouts/entities/Object.json",
                 R"({"name": "Object", "components": [{"type": "Image", "atlas": )"
                 R"("BackgroundObjects", "sprite": "obj_001"}]})");
    // The mission names the phrase key Mission/Save, so the phrase file below must hold that key
    // with text in both languages or the ui group fails.
    folder.Write("tables/MissionData.csv", "1,Save,MissionSaveCharacter,Mission/Save,10,1\n");
    folder.Write("phrases/Localization.csv",
                 "Key,English,Korean\nMission/Save,Save a character,캐릭터 저장\n");
    // The explicit length 16 is needed because the literal holds zero bytes, at which a plain C
    // string would end. With the 28 zeros the file is 44 bytes long, and the size field 0x24 = 36
    // is that length less the first 8 bytes.
    folder.Write("sounds/Tap.wav",
                 std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + std::string(28, '\0'));
}

// Reads one atlas description out of a built package. The half-size versions carry _SD in the
// atlas name as well as .sd in the package name. A missing entry gives a null JSON value, in which
// a lookup for a frame finds nothing, so the caller's own check reports it.
nlohmann::json Sheet(const ContentFolder& folder, const std::string& package,
                     const std::string& atlas) {
    PackageFile file(folder.Output() / package);
    auto text = file.Read("atlases/" + atlas + ".json");
    return text ? nlohmann::json::parse(*text) : nlohmann::json();
}

TEST(ContentTool, BuildsEveryPackageFromGoodContent) {
    ContentFolder folder;
    WriteGoodContent(folder);
    ContentFolder::Run run = folder.Build();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* name : kAllPackages) {
        EXPECT_TRUE(PackageFile(folder.Output() / name).IsOpen()) << name;
    }
    auto parts = Sheet(folder, "parts.hd", "Parts");
    for (const char* sprite : {"top_001", "top_001_arm", "outer_001", "arm_outer_002"}) {
        EXPECT_TRUE(parts["frames"].contains(sprite)) << sprite;
    }
    // These icons have no source files: they are made from the icon names in PartsData and
    // BackgroundData, so backgrounds and objects get one as well as parts.
    auto icons = Sheet(folder, "itemicons.sd", "ItemIcons_SD");
    for (const char* icon : {"icon_top_001", "icon_outer_001", "icon_bg_001", "icon_obj_001"}) {
        EXPECT_TRUE(icons["frames"].contains(icon)) << icon;
    }
    EXPECT_TRUE(
        Sheet(folder, "backgrounds.sd", "BackgroundObjects_SD")["frames"].contains("obj_001"));
    PackageFile ui(folder.Output() / "ui");
    EXPECT_TRUE(ui.Has("layouts/Item.json"));
    EXPECT_TRUE(ui.Has("text/Localization.csv"));
    EXPECT_EQ(Sheet(folder, "ui", "UI")["frames"]["btn_x"]["border"],
              nlohmann::json::array({8, 4, 10, 6}));
    EXPECT_TRUE(ui.Has("atlases/UI_0.png"));
    // Read returns an optional, and an empty one never equals the text, so this line checks both
    // that the entry exists and that its bytes are unchanged.
    EXPECT_EQ(PackageFile(folder.Output() / "tables").Read("text/PartsData.csv"), kParts);
    EXPECT_TRUE(PackageFile(folder.Output() / "entities").Has("layouts/Object.json"));
    EXPECT_TRUE(PackageFile(folder.Output() / "sounds").Has("sounds/Tap.wav"));
    // The counts follow from the good content: two rows in kParts, sixteen from TopVariations, and
    // one background and one object in kBackgrounds. The tool prints this line only when the
    // tables group was built without errors.
    EXPECT_NE(run.output.find("tables hold 2 parts, 16 colour variations, 1 background pictures, "
                              "1 objects, 0 letters, 0 text boxes"),
              std::string::npos)
        << run.output;
}

TEST(ContentTool, SdPicturesAreHalfSizeOnHalfSizePages) {
    ContentFolder folder;
    WriteGoodContent(folder);
    ASSERT_EQ(folder.Build("parts").exitCode, 0);
    auto hd = Sheet(folder, "parts.hd", "Parts");
    auto sd = Sheet(folder, "parts.sd", "Parts_SD");
    EXPECT_EQ(hd["meta"]["pages"][0]["size"]["w"], 2048);
    EXPECT_EQ(sd["meta"]["pages"][0]["size"]["w"], 1024);
    // The scale is stored as text, so it is compared with a string; the number 0.5 would not be
    // equal to it.
    EXPECT_EQ(sd["meta"]["scale"], "0.5");
    // Each value is half of what WriteGoodContent draws: the 200 x 300 picture becomes 100 x 150,
    // the corner (20, 40) becomes (10, 20), and the 100 x 50 rectangle becomes 50 x 25. The frame
    // holds only the painted rectangle, while sourceSize keeps the whole picture.
    const auto& top = sd["frames"]["top_001"];
    EXPECT_EQ(top["sourceSize"]["w"], 100);
    EXPECT_EQ(top["sourceSize"]["h"], 150);
    EXPECT_EQ(top["spriteSourceSize"]["x"], 10);
    EXPECT_EQ(top["spriteSourceSize"]["y"], 20);
    EXPECT_EQ(top["frame"]["w"], 50);
    EXPECT_EQ(top["frame"]["h"], 25);
}

TEST(ContentTool, IconFramesThePartCentredWithItsAspectKept) {
    ContentFolder folder;
    WriteGoodContent(folder);
    ASSERT_EQ(folder.Build("itemicons").exitCode, 0);
    // top_001 is a 100 x 50 rectangle: it fills the icon's width inside the margin.
    struct Expect {
        const char* package;
        const char* atlas;
        int size, x, y, w, h;
    };
    // With a margin of 8 in a 160 pixel icon, 144 pixels are left for the width of 100, a scale of
    // 1.44. The height becomes 50 * 1.44 = 72, and centring gives y = (160 - 72) / 2 = 44. The SD
    // numbers are half of these.
    for (const Expect& e : {Expect{"itemicons.hd", "ItemIcons", 160, 8, 44, 144, 72},
                            Expect{"itemicons.sd", "ItemIcons_SD", 80, 4, 22, 72, 36}}) {
        // The icon is copied into a value because the sheet is a temporary: a reference into it
        // would dangle after this statement.
        const nlohmann::json icon = Sheet(folder, e.package, e.atlas)["frames"]["icon_top_001"];
        EXPECT_EQ(icon["sourceSize"]["w"], e.size) << e.atlas;
        EXPECT_EQ(icon["sourceSize"]["h"], e.size) << e.atlas;
        EXPECT_NEAR(icon["spriteSourceSize"]["x"].get<int>(), e.x, 1) << e.atlas;
        EXPECT_NEAR(icon["spriteSourceSize"]["y"].get<int>(), e.y, 1) << e.atlas;
        EXPECT_NEAR(icon["spriteSourceSize"]["w"].get<int>(), e.w, 1) << e.atlas;
        EXPECT_NEAR(icon["spriteSourceSize"]["h"].get<int>(), e.h, 1) << e.atlas;
    }
}

TEST(ContentTool, PairedAttendanceRewardsGetOneIconFramingBoth) {
    ContentFolder folder;
    folder.Write("art/parts/hair_front_001.svg", ContentFolder::RectSvg(200, 300, 20, 40, 100, 50));
    folder.Write("art/parts/hair_back_001.svg", ContentFolder::RectSvg(200, 300, 20, 140, 100, 50));
    // Both rows carry the same 1,3 in cells that are zero in the other part rows of these tests.
    // The joined icon takes the front hair's icon name with _plus added, and the back hair gets no
    // joined icon of its own.
    folder.Write("tables/PartsData.csv",
                 "500001,icon_hf_001,hair_front_001,HairFront,0,0,1,3,0,0,0,0,0,0,0,0\n"
                 "600001,icon_hb_001,hair_back_001,HairBack,0,0,1,3,0,0,0,0,0,0,0,0\n");
    ASSERT_EQ(folder.Build("itemicons").exitCode, 0);
    auto frames = Sheet(folder, "itemicons.hd", "ItemIcons")["frames"];
    ASSERT_TRUE(frames.contains("icon_hf_001_plus"));
    EXPECT_FALSE(frames.contains("icon_hb_001_plus"));
    // Both rectangles together are 100 x 150: the icon fits their height.
    const auto& box = frames["icon_hf_001_plus"]["spriteSourceSize"];
    EXPECT_NEAR(box["x"].get<int>(), 32, 1);
    EXPECT_NEAR(box["y"].get<int>(), 8, 1);
    EXPECT_NEAR(box["w"].get<int>(), 96, 1);
    EXPECT_NEAR(box["h"].get<int>(), 144, 1);
}

TEST(ContentTool, RewardIconsShowTheRewardPartInItsVariations) {
    ContentFolder folder;
    // Painted in the main tone (luminance 0.80), so a variation shows its colour unchanged.
    folder.Write("art/parts/outer_001.svg",
                 ContentFolder::RectSvg(200, 300, 40, 40, 100, 100, "#cccccc"));
    folder.Write("tables/PartsData.csv",
                 "800001,icon_outer_001,outer_001,Outer,0,0,0,0,0,0,0,0,0,0,1,0\n");
    folder.Write("tables/ColorVariationData.csv",
                 "100800001,800001,outer_001,1,FF0000,,,,,,0\n"
                 "200800001,800001,outer_001,2,0000FF,,,,,,0\n");
    // The last two cells give the icon's base name and the part it shows. The two variation rows
    // of part 800001 then lead to icon_reward_c01 and icon_reward_c02, and there must be no _c03.
    folder.Write("tables/NpcData.csv", "1,Npc/Name01,0,FFE6D5,6B4A3A,C28C6A,icon_reward,800001\n");
    ContentFolder::Run run = folder.Build("itemicons");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto sheet = Sheet(folder, "itemicons.hd", "ItemIcons");
    EXPECT_FALSE(sheet["frames"].contains("icon_reward_c03"));
    auto page = PackageFile(folder.Output() / "itemicons.hd").Read("atlases/ItemIcons_0.png");
    ASSERT_TRUE(page);
    int width = 0, height = 0, channels = 0;
    // Asking for 4 channels makes stb return RGBA whatever the PNG holds; `channels` only receives
    // the file's own count. The pixel offset below depends on these 4 bytes per pixel.
    unsigned char* pixels =
        stbi_load_from_memory(reinterpret_cast<const unsigned char*>(page->data()),
                              static_cast<int>(page->size()), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    struct Expect {
        const char* icon;
        std::array<int, 3> rgb;
    };
    // The third entry is the part's ordinary icon, which must keep the painted grey (#cccccc is
    // 204 in each channel) although the part has variations.
    for (const Expect& e :
         {Expect{"icon_reward_c01", {255, 0, 0}}, Expect{"icon_reward_c02", {0, 0, 255}},
          Expect{"icon_outer_001", {204, 204, 204}}}) {
        ASSERT_TRUE(sheet["frames"].contains(e.icon)) << e.icon;
        const auto& frame = sheet["frames"][e.icon]["frame"];
        // Samples the middle of the packed frame, well away from edges that smoothing may have
        // blended with transparency.
        int x = frame["x"].get<int>() + frame["w"].get<int>() / 2;
        int y = frame["y"].get<int>() + frame["h"].get<int>() / 2;
        // Rows are stored one after another, so the pixel is y * width + x, times 4 bytes.
        // Widening y first keeps the arithmetic in size_t.
        const unsigned char* p = pixels + (static_cast<size_t>(y) * width + x) * 4;
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], e.rgb[c], 2) << e.icon << " channel " << c;
    }
    stbi_image_free(pixels);
}

TEST(ContentTool, ContentErrorsFailTheBuildNamingFileLineAndColumn) {
    struct Case {
        const char* what;
        std::function<void(const ContentFolder&)> spoil;
        // Searched for as a part of the output, so it can leave out the folder in front of the
        // file name and the end of a long message.
        std::string expected;
        // The package groups whose build meets the fault ("all" is slow: it packs every atlas).
        const char* groups;
    };
    const Case cases[] = {
        {"a part type that does not exist",
         [](auto& f) {
             // The wrong type starts at character 33 of the second line, after 7 + 15 + 10
             // characters for the first three cells and their commas.
             f.Write("tables/PartsData.csv",
                     "700001,icon_top_001,top_001,Top,1,0,0,0,0,0,0,0,0,0,0,0\n"
                     "800001,icon_outer_001,outer_001,Outr,2,0,0,0,50,1,0,0,0,0,0,0\n");
         },
         "PartsData.csv:2:33: error: Data table PartsData line 2, column 3 (PartType)", "tables"},
        {"a line with too few cells",
         [](auto& f) { f.Write("tables/BackgroundData.csv", "1,icon_bg_001,bg_001\n"); },
         "BackgroundData.csv:1:21: error: Data table BackgroundData line 1, column 3", "tables"},
        {"a part picture that does not exist",
         [](auto& f) {
             f.Write("tables/PartsData.csv",
                     "700001,icon_top_001,top_009,Top,0,0,0,0,0,0,0,0,0,0,0,0\n");
         },
         "PartsData.csv:1:21: error: PartsData ResourceName \"top_009\" is not in atlas Parts",
         "tables"},
        {"a top without its sleeve picture",
         [](auto& f) { std::filesystem::remove(f.Content() / "art/parts/top_001_arm.svg"); },
         "PartsData.csv:1:33: error: PartsData sleeve picture \"top_001_arm\" is not in atlas "
         "Parts",
         "tables"},
        {"outer wear without its arm picture",
         [](auto& f) {
             // The picture name is built from the fifth cell, 3, and no arm_outer_003 is drawn.
             // The message points at that cell, column 39, rather than at the part's own picture
             // name.
             f.Write("tables/PartsData.csv",
                     "800001,icon_outer_001,outer_001,Outer,3,0,0,0,50,1,0,0,0,0,0,0\n");
         },
         "PartsData.csv:1:39: error: PartsData arm picture \"arm_outer_003\" is not in atlas "
         "Parts",
         "tables"},
        {"a part with more colour variations than the selector shows",
         [](auto& f) { f.Write("tables/ColorVariationData.csv", TopVariations(20)); },
         "ColorVariationData.csv:17:1: error: part 700001 has 20 colour variation rows; the "
         "colour selector shows at most 16",
         "tables"},
        {"an object picture that does not exist",
         [](auto& f) {
             f.Write("tables/BackgroundData.csv", "2,icon_obj_001,obj_009,Object,0,0,0,0\n");
         },
         "BackgroundData.csv:1:16: error: BackgroundData ResourceName \"obj_009\" is not in "
         "atlas BackgroundObjects",
         "tables"},
        {"a text box with a price",
         [](auto& f) {
             // The price is the sixth cell: the 33 characters of
             // "3,icon_obj_001,obj_001,TextBox,0," come before it, so the error is at column 34.
             f.Write("tables/BackgroundData.csv", "3,icon_obj_001,obj_001,TextBox,0,30,0,0\n");
         },
         "BackgroundData.csv:1:34: error: BackgroundData text box 3 has a price of 30 cookies; "
         "text boxes are placed free",
         "tables"},
        {"a text box flagged new",
         [](auto& f) {
             f.Write("tables/BackgroundData.csv",
                     "1,icon_bg_001,bg_001,BackgroundImage,0,0,1,0\n"
                     "3,icon_obj_001,obj_001,TextBox,0,0,1,0\n");
         },
         "BackgroundData.csv:2:36: error: BackgroundData text box 3 is flagged new; text boxes "
         "never carry the new mark",
         "tables"},
        {"a layout that does not parse",
         [](auto& f) {
             // The closing brace arrives where an array value or its end is expected, and the
             // place given is that brace, character 15 of the second line.
             f.Write("layouts/ui/Item.json", "{\"name\": \"Item\",\n \"children\": [}\n");
         },
         "Item.json:2:15: error: JSON does not parse", "ui"},
        {"a layout sprite the atlas does not hold",
         [](auto& f) {
             // Column 80 is where the "sprite" key starts, not its value. The path in the message
             // counts array entries from 0, so /children/0/components/0 is the first component of
             // the first child.
             f.Write("layouts/ui/Item.json",
                     "{\"name\": \"Item\",\n \"children\": [{\"name\": \"Icon\", \"components\": "
                     "[{\"type\": \"Image\", \"atlas\": \"UI\", \"sprite\": \"btn_missing\"}]}]}");
         },
         "Item.json:2:80: error: sprite \"btn_missing\" is not in atlas UI (at "
         "/children/0/components/0)",
         "ui"},
        {"a layout naming an atlas that does not exist",
         [](auto& f) {
             f.Write("layouts/entities/Object.json",
                     R"({"components": [{"atlas": "Objects", "sprite": "obj_001"}]})");
         },
         "Object.json:1:38: error: atlas \"Objects\" does not exist", "entities"},
        {"a phrase line the app would skip",
         [](auto& f) {
             f.Write("phrases/Localization.csv",
                     "Key,English,Korean\nMission/Save,Save a character,캐릭터 저장\nBroken,x\n");
         },
         "Localization.csv:3:1: error: Localization: line 3: 2 cells where the header has 3", "ui"},
        {"a table key without a phrase in one language",
         [](auto& f) {
             // The trailing comma keeps the row at three cells, so it passes the cell count and
             // only the Korean text is empty. The error is placed at the table cell that uses the
             // key, column 29 of the mission row, not in the phrase file.
             f.Write("phrases/Localization.csv", "Key,English,Korean\nMission/Save,Save it,\n");
         },
         "MissionData.csv:1:29: error: MissionData names \"Mission/Save\", which has no Korean "
         "phrase",
         "ui"},
        {"a nine-slice border for a sprite that does not exist",
         [](auto& f) { f.Write("art/ui/borders.json", R"({"btn_y": [1, 1, 1, 1]})"); },
         "borders.json: error: border for \"btn_y\", which is not a UI sprite", "ui"},
        {"a nine-slice border wider than its picture",
         [](auto& f) { f.Write("art/ui/borders.json", R"({"btn_x": [40, 1, 40, 1]})"); },
         "borders.json: error: border of \"btn_x\" is larger than its 64x32 picture", "ui"},
        {"a sound that is not a sound",
         [](auto& f) { f.Write("sounds/Broken.ogg", "not a sound"); },
         "Broken.ogg: error: is not an Ogg file", "sounds"},
        {"two part pictures of one name",
         [](auto& f) {
             // Sprites are named by file name alone, so a picture in a subfolder clashes with its
             // namesake above. The sounds group is built along with it to show that a sound group
             // is held back too when another one fails.
             f.Write("art/parts/more/top_001.svg", ContentFolder::RectSvg(200, 300, 1, 1, 9, 9));
         },
         "error: sprite name \"top_001\" is also given by", "tables sounds"},
        {"an error in one group of a run of all",
         [](auto& f) { f.Write("sounds/Broken.wav", "RIFF"); },
         "Broken.wav: error: is not a RIFF WAVE file", "all"},
    };
    for (const Case& c : cases) {
        // Every case gets its own folder, so no earlier fault or package can affect its result.
        ContentFolder folder;
        WriteGoodContent(folder);
        c.spoil(folder);
        ContentFolder::Run run = folder.Build(c.groups);
        // The code must be exactly 1: wrong arguments give 2, so a mistyped group name in a case
        // cannot pass for a content error.
        EXPECT_EQ(run.exitCode, 1) << c.what << "\n" << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos)
            << c.what << ": expected \"" << c.expected << "\" in\n"
            << run.output;
        // The existence test has to come first because is_empty throws for a path that does not
        // exist.
        EXPECT_TRUE(!std::filesystem::exists(folder.Output()) ||
                    std::filesystem::is_empty(folder.Output()))
            << c.what << ": a failed run wrote packages";
    }
}

TEST(ContentTool, MissingFoldersGiveEmptyButPresentPackages) {
    ContentFolder folder;
    // Rows that name pictures of atlases that have no art at all are warned about, not failed.
    folder.Write("tables/BackgroundData.csv", kBackgrounds);
    ContentFolder::Run run = folder.Build();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The rows name bg_001 and obj_001 but no picture was written. An atlas without any art gives
    // this warning and exit code 0, unlike an atlas that has art but lacks the named picture.
    EXPECT_NE(run.output.find("which has no art yet"), std::string::npos) << run.output;
    for (const char* name : kAllPackages) {
        EXPECT_TRUE(PackageFile(folder.Output() / name).IsOpen()) << name;
    }
    auto images = Sheet(folder, "backgrounds.sd", "BackgroundImages_SD");
    EXPECT_TRUE(images["frames"].empty());
    EXPECT_TRUE(images["meta"]["pages"].empty());
}

TEST(ContentTool, RebuildFromTheCacheGivesTheSameBytes) {
    ContentFolder folder;
    WriteGoodContent(folder);
    // Reads the whole archive in binary mode, so the comparison covers the zip's own records, such
    // as entry order and stored times, and not just the contents of the entries.
    auto read = [&](const char* name) {
        std::ifstream in(folder.Output() / name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    };
    ASSERT_EQ(folder.Build("parts itemicons").exitCode, 0);
    std::string parts = read("parts.hd"), icons = read("itemicons.sd");
    // Shows that the first build left something in the cache; without it the second build would
    // not exercise the cached path.
    EXPECT_FALSE(std::filesystem::is_empty(folder.Cache()));
    ASSERT_EQ(folder.Build("parts itemicons").exitCode, 0);
    EXPECT_EQ(read("parts.hd"), parts);
    EXPECT_EQ(read("itemicons.sd"), icons);
}

}  // namespace
