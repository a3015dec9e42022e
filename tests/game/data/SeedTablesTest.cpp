/*
 * Loads the tables from content/tables and checks that the rows the game asks for by id are there
 * and fit together across tables. ReadTable turns a file into text, and each record class parses
 * that text into its own static rows, which Find, At and Size then read. A test must therefore
 * load every table it looks into, and does so in its first lines. The first test covers loading as
 * such; the others check the content of single tables and the links between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "data/BackgroundData.h"
#include "data/ColorVariationData.h"
#include "data/FriendshipData.h"
#include "data/GameConst.h"
#include "data/MissionData.h"
#include "data/NpcData.h"
#include "data/PartsData.h"
#include "engine/core/Log.h"

namespace {

// Built from a macro that the build has to define as the folder above content/tables.
const std::filesystem::path TablesDir =
    std::filesystem::path(MIMBREL_TEST_SOURCE_DIR) / "content" / "tables";

// A file that cannot be opened gives an empty string and no error, so callers have to notice a
// missing table themselves. Binary mode keeps the line ends as they are stored.
std::string ReadTable(std::string_view name) {
    std::ifstream file(TablesDir / (std::string(name) + ".csv"), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A shipped table and the record class that reads it.
struct SeedTable {
    std::string_view name;
    // Holds the static LoadData of a record class, so one loop can run over unrelated record
    // types.
    std::function<bool(std::string_view)> load;
    std::function<int()> size;
};

// Every shipped table loads without a data error and keeps one record per line.
TEST(SeedTables, EveryShippedTableLoadsCompletely) {
    const std::vector<SeedTable> tables = {
        {"BackgroundData", BackgroundData::LoadData, BackgroundData::Size},
        {"FriendshipData", FriendshipData::LoadData, FriendshipData::Size},
        {"MissionData", MissionData::LoadData, MissionData::Size},
        {"NpcData", NpcData::LoadData, NpcData::Size},
        {"PartsData", PartsData::LoadData, PartsData::Size},
        {"ColorVariationData", ColorVariationData::LoadData, ColorVariationData::Size},
    };
    for (const auto& table : tables) {
        SCOPED_TRACE(std::string(table.name));
        // Checked before reading, since a missing file would otherwise show up only as empty text.
        // The failure is not fatal and the loop goes on, so one run reports each missing table.
        if (!std::filesystem::exists(TablesDir / (std::string(table.name) + ".csv"))) {
            ADD_FAILURE() << "missing content/tables/" << table.name << ".csv";
            continue;
        }
        const std::string text = ReadTable(table.name);
        // Without this an error logged for an earlier table would be counted against this one.
        engine::Log::Clear();
        EXPECT_TRUE(table.load(text));
        // Fails the test on a logged data error even where the load itself returns true.
        EXPECT_FALSE(engine::Log::Contains("Data table"));
        int lines = 0;
        size_t lineStart = 0;
        while (lineStart < text.size()) {
            // A last line without a line feed makes find return npos, which min turns into the end
            // of the text. For "a\n\nb" the line starts are 0, 2 and 3; the one at 2 is empty and
            // not counted, which leaves 2 lines to match against 2 records.
            const size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
            if (lineEnd > lineStart) ++lines;
            lineStart = lineEnd + 1;
        }
        EXPECT_EQ(table.size(), lines);
        // An empty file would pass the comparison above as 0 equal to 0.
        EXPECT_GT(table.size(), 0);
    }
}

TEST(SeedTables, BackgroundTableHoldsTheRowsTheAppNamesById) {
    ASSERT_TRUE(BackgroundData::LoadData(ReadTable("BackgroundData")));
    // 0: the picture of an emptied background; 4100: of every new one; 1500: the first studio
    // background; 1602 and the objects: the sample background stored on the first run.
    for (const int32_t id : {0, 4100, 1500, 1602}) {
        SCOPED_TRACE(id);
        const BackgroundData* row = BackgroundData::Find(id);
        // Fatal, because the next line reads through the pointer.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->BackgroundType, BackgroundType::BackgroundImage);
    }
    for (const int32_t id : {200006702, 200006600, 200006900, 200003400, 200004200, 200005100,
                             200007300, 200007500, 200006400, 200006100}) {
        SCOPED_TRACE(id);
        const BackgroundData* row = BackgroundData::Find(id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->BackgroundType, BackgroundType::Object);
    }
    // Sets, so that repeated names and kinds count once and the sizes below are numbers of
    // distinct values.
    std::set<std::string> resources;
    std::set<std::string> letters;
    std::set<BackgroundType> kinds;
    for (int i = 0; i < BackgroundData::Size(); ++i) {
        const BackgroundData* row = BackgroundData::At(i);
        // The second member of the result is false when the name was there already, so no two rows
        // may share a resource name, not even rows of different kinds.
        EXPECT_TRUE(resources.insert(row->ResourceName).second) << row->ResourceName;
        kinds.insert(row->BackgroundType);
        if (row->BackgroundType == BackgroundType::Alphabet) letters.insert(row->ResourceName);
    }
    EXPECT_TRUE(resources.count("bg_065")) << "the friendship window's picture";
    // Together with the next check this asks for 26 distinct names with the first and last letter
    // among them; the names between are not compared.
    EXPECT_EQ(letters.size(), 26u);
    EXPECT_TRUE(letters.count("letter_A") && letters.count("letter_Z"));
    EXPECT_EQ(kinds.size(), 4u) << "every kind of background item has rows";
}

TEST(SeedTables, FriendshipTablesCoverTheOpenEpisodes) {
    ASSERT_TRUE(NpcData::LoadData(ReadTable("NpcData")));
    ASSERT_TRUE(FriendshipData::LoadData(ReadTable("FriendshipData")));
    ASSERT_NE(NpcData::Find(1), nullptr) << "the story shows NPC 1";
    // Two open episodes: line ids e x 30 + 1 to e x 30 + 30.
    for (int32_t id = 1; id <= 2 * GameConst::NpcTextCountPerEpisode; ++id) {
        SCOPED_TRACE(id);
        const FriendshipData* line = FriendshipData::Find(id);
        ASSERT_NE(line, nullptr);
        EXPECT_FALSE(line->TextLocaleKey.empty());
        EXPECT_NE(line->MouthTypeId1, line->MouthTypeId2) << "the mouth alternates";
    }
}

TEST(SeedTables, MissionTableHasEveryMissionKindOnce) {
    ASSERT_TRUE(MissionData::LoadData(ReadTable("MissionData")));
    const std::set<std::string> kinds = {"MissionGetParts",       "MissionSaveCharacter",
                                         "MissionSaveBackground", "MissionShareCharacter",
                                         "MissionGetFreeCookies", "MissionFollowOfficial",
                                         "MissionWriteReview"};
    // A multiset keeps repeated names, so a mission kind listed in two rows is counted as 2 below.
    std::multiset<std::string> seen;
    for (int i = 0; i < MissionData::Size(); ++i) {
        const MissionData* mission = MissionData::At(i);
        seen.insert(mission->ScriptName);
        // Catches a row whose name is not in the list; the loop at the end catches the reverse, a
        // listed kind with no row or with several.
        EXPECT_TRUE(kinds.count(mission->ScriptName)) << mission->ScriptName;
        EXPECT_GT(mission->Reward, 0);
        EXPECT_NE(mission->TypeId, 0) << "0 means no achieved mission";
        // These two are done in another app and paid when the focus returns.
        if (mission->ScriptName == "MissionFollowOfficial" ||
            mission->ScriptName == "MissionWriteReview")
            EXPECT_FALSE(mission->IsInApplication) << mission->ScriptName;
    }
    for (const auto& kind : kinds) EXPECT_EQ(seen.count(kind), 1u) << kind;
}

// The NPC's face, outfit and reward name parts.
TEST(SeedTables, FriendshipNpcPartsExistInThePartTables) {
    const std::string parts = ReadTable("PartsData");
    // Stops here with the file's name; otherwise a missing file would only appear as a long run of
    // missing parts.
    ASSERT_FALSE(parts.empty()) << "content/tables/PartsData.csv is missing or empty";
    ASSERT_TRUE(PartsData::LoadData(parts));
    ASSERT_TRUE(ColorVariationData::LoadData(ReadTable("ColorVariationData")));
    ASSERT_TRUE(NpcData::LoadData(ReadTable("NpcData")));
    ASSERT_TRUE(FriendshipData::LoadData(ReadTable("FriendshipData")));
    // ASSERT_NE returns from the lambda alone, so a missing part is reported and the test goes on
    // with the next one. The macro needs a function that returns void, which this lambda does.
    const auto expectPart = [](int32_t id, PartType type) {
        const PartsData* part = PartsData::Find(id);
        ASSERT_NE(part, nullptr) << "part " << id << " is not in PartsData";
        EXPECT_EQ(part->PartType, type) << "part " << id;
    };
    const NpcData* npc = NpcData::Find(1);
    ASSERT_NE(npc, nullptr);
    expectPart(npc->CloseEyeId, PartType::Eye);
    for (int i = 0; i < FriendshipData::Size(); ++i) {
        const FriendshipData* line = FriendshipData::At(i);
        // Names the friendship line in the failure messages of the four checks below, which
        // otherwise show just the part id.
        SCOPED_TRACE(line->TypeId);
        expectPart(line->BrowTypeId, PartType::Brow);
        expectPart(line->EyeTypeId, PartType::Eye);
        expectPart(line->MouthTypeId1, PartType::Mouth);
        expectPart(line->MouthTypeId2, PartType::Mouth);
    }
    // The fixed outfit the friendship window dresses the NPC in.
    expectPart(1200136, PartType::Accessory);
    expectPart(11300130, PartType::Back);
    expectPart(10900050, PartType::Bottom);
    expectPart(400010, PartType::Deco);
    expectPart(30500040, PartType::HairFront);
    expectPart(11000050, PartType::Hat);
    expectPart(1100400, PartType::Shoe);
    expectPart(800580, PartType::Outer);
    // 1400800580 is 14 x 100000000 + 800580, variation 14 of the outer part checked just above, so
    // the id and the row's PartTypeId must agree.
    ASSERT_NE(ColorVariationData::Find(1400800580), nullptr);
    EXPECT_EQ(ColorVariationData::Find(1400800580)->PartTypeId, 800580);
    // Every level up to the highest pays one variation of the reward part.
    const PartsData* reward = PartsData::Find(npc->RewardPartsId);
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(reward->IsFriendship);
    // Counts over the whole table, since variations are found by the part they point to. A smaller
    // count than levels in the two open episodes would leave a level without a reward.
    int variations = 0;
    for (int i = 0; i < ColorVariationData::Size(); ++i)
        if (ColorVariationData::At(i)->PartTypeId == npc->RewardPartsId) ++variations;
    EXPECT_GE(variations, 2 * GameConst::MaxLevelPerEpisode);
}

}  // namespace
