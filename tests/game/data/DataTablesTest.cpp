/*
 * Loads small table texts into the game's data tables and checks the records, the lookups and the
 * log lines that result. LoadData replaces the table of its record type, and the tables are
 * reached through static calls, so each test loads its own rows before it reads any. Records can
 * then be read by position with At or by id with Find. When a line is bad, loading returns false,
 * keeps the records before that line and writes one error, which the tests read back from the log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/BackgroundData.h"
#include "data/ColorVariationData.h"
#include "data/FriendshipData.h"
#include "data/MissionData.h"
#include "data/NpcData.h"
#include "data/PartsData.h"
#include "engine/core/Log.h"

namespace {

// Keeps the console quiet and starts every case with an empty log.
class DataTables : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::Log::Clear();
    }
    // The console setting is shared by the whole process, so it is switched back on for the tests
    // that follow.
    void TearDown() override { engine::Log::SetConsole(true); }
};

// A full parts row: every column holds a value that no other column holds.
constexpr std::string_view PartsRow = "700210,'icon_top_021',top_021,Top,3,4,5,6,70,1,0,1,0,1,0,1";

TEST_F(DataTables, PartsDataBindsEveryColumnInOrder) {
    // A failed load would leave no record to look at, so the test stops here instead of going on
    // to the column checks.
    ASSERT_TRUE(PartsData::LoadData(PartsRow));
    const PartsData* part = PartsData::Find(700210);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->TypeId, 700210);
    EXPECT_EQ(part->IconName, "icon_top_021");
    EXPECT_EQ(part->ResourceName, "top_021");
    EXPECT_EQ(part->PartType, PartType::Top);
    EXPECT_EQ(part->IncludeArms, 3);
    EXPECT_EQ(part->ShopIndex, 4);
    EXPECT_EQ(part->SetId, 5);
    EXPECT_EQ(part->SetIndex, 6);
    EXPECT_EQ(part->RequireCookie, 70);
    // A flag has just two values, so the seven flags of the row alternate between 1 and 0. Two
    // neighbouring columns bound in the wrong order would then show up.
    EXPECT_TRUE(part->IsNewItem);
    EXPECT_FALSE(part->GradationColor);
    EXPECT_TRUE(part->IsRandomBox);
    EXPECT_FALSE(part->IsRare);
    EXPECT_TRUE(part->IsUseMultiply);
    EXPECT_FALSE(part->IsFriendship);
    EXPECT_TRUE(part->IsShopPackage);
    // The complementary flags, so that each bool column is seen both ways.
    ASSERT_TRUE(PartsData::LoadData("1,a,b,Back,0,0,0,0,0,0,1,0,1,0,1,0"));
    // The second load has replaced the first table, so its single row is now at position 0.
    part = PartsData::At(0);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->PartType, PartType::Back);
    EXPECT_FALSE(part->IsNewItem);
    EXPECT_TRUE(part->GradationColor);
    EXPECT_FALSE(part->IsRandomBox);
    EXPECT_TRUE(part->IsRare);
    EXPECT_FALSE(part->IsUseMultiply);
    EXPECT_TRUE(part->IsFriendship);
    EXPECT_FALSE(part->IsShopPackage);
}

TEST_F(DataTables, ColorVariationDataBindsEveryColumnInOrder) {
    // The last colour is quoted in the text and must arrive without its quotes. All six colours
    // differ, so a swapped pair would be noticed.
    ASSERT_TRUE(ColorVariationData::LoadData(
        "200800150,800150,outer_015_c2,2,FF0000,00FF00,0000FF,FFFF00,00FFFF,'FF00FF',1"));
    const ColorVariationData* variation = ColorVariationData::Find(200800150);
    ASSERT_NE(variation, nullptr);
    EXPECT_EQ(variation->ColorVariationId, 200800150);
    EXPECT_EQ(variation->PartTypeId, 800150);
    EXPECT_EQ(variation->ResourceName, "outer_015_c2");
    EXPECT_EQ(variation->VariationIndex, 2);
    EXPECT_EQ(variation->Color1, "FF0000");
    EXPECT_EQ(variation->Color2, "00FF00");
    EXPECT_EQ(variation->Color3, "0000FF");
    EXPECT_EQ(variation->Color4, "FFFF00");
    EXPECT_EQ(variation->Color5, "00FFFF");
    EXPECT_EQ(variation->Color6, "FF00FF");
    EXPECT_TRUE(variation->IsRandomBox);
    // 800150 is in the row as PartTypeId, so finding it here would mean that the wrong column
    // serves as the key.
    EXPECT_EQ(ColorVariationData::Find(800150), nullptr) << "keyed by ColorVariationId";
}

TEST_F(DataTables, ColorVariationsOfAPartComeInTableOrderAndFollowAReload) {
    ASSERT_TRUE(
        ColorVariationData::LoadData("300800150,800150,a,3,FF0000,,,,,,0\n"
                                     "100800150,800150,b,1,00FF00,,,,,,0\n"
                                     "100800160,800160,c,1,0000FF,,,,,,0"));
    // The two rows of part 800150 are given with the larger id first, so a list sorted by id would
    // fail the checks below. The list and its pointers are read only before the reload, which
    // replaces the records behind them.
    const auto& rows = ColorVariationData::ForPart(800150);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->ColorVariationId, 300800150) << "table order, not id order";
    EXPECT_EQ(rows[1]->ColorVariationId, 100800150);
    // A part without variations gives an empty list, so a caller can loop over the result without
    // a check of its own.
    EXPECT_TRUE(ColorVariationData::ForPart(999).empty());
    // The new text has no row for 800150. Its group must go along with the old records, or it
    // would still point at them.
    ASSERT_TRUE(ColorVariationData::LoadData("100800160,800160,c,1,0000FF,,,,,,0"));
    EXPECT_TRUE(ColorVariationData::ForPart(800150).empty()) << "a reload replaces the groups";
    EXPECT_EQ(ColorVariationData::ForPart(800160).size(), 1u);
}

TEST_F(DataTables, BackgroundDataBindsEveryColumnInOrder) {
    // The first row gives its type by name and the second by number, where 1 stands for Alphabet.
    // The two flags are swapped between the rows, so each is seen both set and unset.
    ASSERT_TRUE(
        BackgroundData::LoadData("200006702,icon_obj_067_02,obj_067_02,Object,2,30,1,0\n"
                                 "100006500,icon_letter_A,letter_A,1,0,0,0,1"));
    const BackgroundData* object = BackgroundData::Find(200006702);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->TypeId, 200006702);
    EXPECT_EQ(object->IconName, "icon_obj_067_02");
    EXPECT_EQ(object->ResourceName, "obj_067_02");
    EXPECT_EQ(object->BackgroundType, BackgroundType::Object);
    EXPECT_EQ(object->ShopIndex, 2);
    EXPECT_EQ(object->RequireCookie, 30);
    EXPECT_TRUE(object->IsNewItem);
    EXPECT_FALSE(object->IsShopPackage);
    const BackgroundData* letter = BackgroundData::Find(100006500);
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->BackgroundType, BackgroundType::Alphabet) << "member number accepted";
    EXPECT_FALSE(letter->IsNewItem);
    EXPECT_TRUE(letter->IsShopPackage);
}

TEST_F(DataTables, NpcDataBindsEveryColumnInOrder) {
    // The three colours differ from one another, and so do the two part ids, so a value bound to
    // the wrong column cannot pass unnoticed.
    ASSERT_TRUE(NpcData::LoadData("1,Npc/Name01,100904,FFE6D5,6B4A3A,C28C6A,icon_friend,800580"));
    const NpcData* npc = NpcData::Find(1);
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->TypeId, 1);
    EXPECT_EQ(npc->NameLocaleKey, "Npc/Name01");
    EXPECT_EQ(npc->CloseEyeId, 100904);
    EXPECT_EQ(npc->BodyColor, "FFE6D5");
    EXPECT_EQ(npc->HairMainColor, "6B4A3A");
    EXPECT_EQ(npc->HairSubColor, "C28C6A");
    EXPECT_EQ(npc->RewardIconNamePrefix, "icon_friend");
    EXPECT_EQ(npc->RewardPartsId, 800580);
}

TEST_F(DataTables, FriendshipDataBindsEveryColumnInOrder) {
    // The two mouth ids differ by just one, 300904 and 300905, which is enough to tell their
    // columns apart.
    ASSERT_TRUE(FriendshipData::LoadData("31,Friendship/Line031,200903,100902,300904,300905,1"));
    const FriendshipData* line = FriendshipData::Find(31);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->TypeId, 31);
    EXPECT_EQ(line->TextLocaleKey, "Friendship/Line031");
    EXPECT_EQ(line->BrowTypeId, 200903);
    EXPECT_EQ(line->EyeTypeId, 100902);
    EXPECT_EQ(line->MouthTypeId1, 300904);
    EXPECT_EQ(line->MouthTypeId2, 300905);
    EXPECT_TRUE(line->IsEyeBlink);
}

TEST_F(DataTables, MissionDataBindsEveryColumnInOrder) {
    // The two name columns and the text key all hold text, so each is given its own value.
    ASSERT_TRUE(
        MissionData::LoadData("6,follow_official,MissionFollowOfficial,Mission/Follow,100,0"));
    const MissionData* mission = MissionData::Find(6);
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->TypeId, 6);
    EXPECT_EQ(mission->StringType, "follow_official");
    EXPECT_EQ(mission->ScriptName, "MissionFollowOfficial");
    EXPECT_EQ(mission->TextLocaleKey, "Mission/Follow");
    EXPECT_EQ(mission->Reward, 100);
    EXPECT_FALSE(mission->IsInApplication);
}

TEST_F(DataTables, AtFollowsTableOrderAndFindFollowsIds) {
    // The ids 5, 1 and 3 are neither rising nor falling, so table order cannot be mistaken for a
    // sorted one. The empty line in the middle adds no record, which is why the size is 3.
    ASSERT_TRUE(
        MissionData::LoadData("5,a,MissionGetParts,k5,10,1\n"
                              "\n"
                              "1,b,MissionSaveCharacter,k1,20,1\n"
                              "3,c,MissionWriteReview,k3,30,0\n"));
    ASSERT_EQ(MissionData::Size(), 3);
    const std::vector<int32_t> ids = {5, 1, 3};
    for (int i = 0; i < MissionData::Size(); ++i) {
        ASSERT_NE(MissionData::At(i), nullptr);
        EXPECT_EQ(MissionData::At(i)->TypeId, ids[static_cast<size_t>(i)]);
        // Compares addresses: both lookups must lead to the same record, not to equal copies.
        EXPECT_EQ(MissionData::Find(ids[static_cast<size_t>(i)]), MissionData::At(i));
    }
    EXPECT_EQ(MissionData::Find(0), nullptr);
    // 2 lies between the ids 1 and 3 that do exist, so a search that settles for the nearest id
    // would fail here.
    EXPECT_EQ(MissionData::Find(2), nullptr);
    // Positions run from 0 to Size() - 1. One step outside at either end gives null, here -1 and
    // 3.
    EXPECT_EQ(MissionData::At(-1), nullptr);
    EXPECT_EQ(MissionData::At(3), nullptr);
}

TEST_F(DataTables, FindZeroFindsOnlyARealRowWithIdZero) {
    ASSERT_TRUE(BackgroundData::LoadData("1500,i,bg_001,BackgroundImage,0,0,0,0"));
    // The table has a row, but none with id 0, so 0 must not be answered with a default or with
    // the first record.
    EXPECT_EQ(BackgroundData::Find(0), nullptr);
    ASSERT_TRUE(BackgroundData::LoadData("0,i,bg_000,BackgroundImage,0,0,0,0"));
    ASSERT_NE(BackgroundData::Find(0), nullptr);
    EXPECT_EQ(BackgroundData::Find(0)->ResourceName, "bg_000");
}

TEST_F(DataTables, LoadingReplacesTheWholeTable) {
    // Three rows are followed by one, so records left over from the longer table would show in the
    // size or in Find(1).
    ASSERT_TRUE(NpcData::LoadData("1,a,0,x,x,x,p,0\n2,b,0,x,x,x,p,0\n3,c,0,x,x,x,p,0"));
    ASSERT_EQ(NpcData::Size(), 3);
    ASSERT_TRUE(NpcData::LoadData("7,d,0,x,x,x,p,0"));
    EXPECT_EQ(NpcData::Size(), 1);
    EXPECT_EQ(NpcData::Find(1), nullptr);
    EXPECT_EQ(NpcData::At(0)->TypeId, 7);
    // An empty text is a successful load of no rows, which makes it a way to clear a table.
    ASSERT_TRUE(NpcData::LoadData(""));
    EXPECT_EQ(NpcData::Size(), 0);
    EXPECT_EQ(NpcData::At(0), nullptr);
}

TEST_F(DataTables, CellRulesReachTheRecords) {
    // Quotes, escaped line feeds, bool "2", blanks around numbers, extra cells.
    ASSERT_TRUE(MissionData::LoadData(
        "  4 ,'Hello, world',MissionShareCharacter,'two\\nlines',+50,2,extra,'more, cells'"));
    // Read by position, because the blanks around the id are part of what is tested. The comma
    // inside the quotes must not split the cell, or the columns after it would shift by one.
    const MissionData* mission = MissionData::At(0);
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->TypeId, 4);
    EXPECT_EQ(mission->StringType, "Hello, world");
    // The source text holds a backslash and an n as two characters, and the loaded text holds one
    // real line feed.
    EXPECT_EQ(mission->TextLocaleKey, "two\nlines");
    // The leading plus sign is accepted, so "+50" reads as 50. Any flag number other than 0 and 1
    // is tried with the 2 in the next column.
    EXPECT_EQ(mission->Reward, 50);
    EXPECT_TRUE(mission->IsInApplication);
}

TEST_F(DataTables, CrLfTableLoadsLikeLfTable) {
    const std::string lf = "1,k1,2,3,4,5,0\n2,k2,6,7,8,9,1\n";
    std::string crlf;
    for (const char c : lf) {
        // Puts a carriage return before each line feed, so both texts hold the same cells and
        // differ only in their line ends.
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    ASSERT_TRUE(FriendshipData::LoadData(lf));
    // The values are copied out as text, since the second load replaces the records of the first.
    std::vector<std::string> fromLf;
    for (int i = 0; i < FriendshipData::Size(); ++i)
        fromLf.push_back(FriendshipData::At(i)->TextLocaleKey + "/" +
                         std::to_string(FriendshipData::At(i)->MouthTypeId2));
    ASSERT_TRUE(FriendshipData::LoadData(crlf));
    std::vector<std::string> fromCrLf;
    for (int i = 0; i < FriendshipData::Size(); ++i)
        fromCrLf.push_back(FriendshipData::At(i)->TextLocaleKey + "/" +
                           std::to_string(FriendshipData::At(i)->MouthTypeId2));
    EXPECT_EQ(fromLf, fromCrLf);
    EXPECT_EQ(fromLf, (std::vector<std::string>{"k1/5", "k2/9"}));
    // The flag is the last cell of its line, right where a carriage return left in place would be
    // attached to the number.
    EXPECT_TRUE(FriendshipData::At(1)->IsEyeBlink);
}

// A table text with a data error, the records that stay loaded and the error line expected.
struct ErrorCase {
    const char* name;
    // Holds the LoadData of the table under test, so that one loop can run cases for different
    // record types.
    std::function<bool(std::string_view)> load;
    std::function<int()> size;
    // Owns its text, because some cases are joined from pieces at run time and load receives only
    // a view of it.
    std::string text;
    // The number of good rows before the bad line, which is also the table's size after the failed
    // load.
    int sizeAfter;
    // Some cases give the whole message and others just a part of it, so it is looked up inside
    // the log.
    std::string error;
};

TEST_F(DataTables, DataErrorsStopAtTheBadLineAndNameTableLineAndColumn) {
    const std::string part = std::string(PartsRow);
    const std::vector<ErrorCase> cases = {
        {"too few cells", PartsData::LoadData, PartsData::Size,
         "700210,icon,res,Top,0,0,0,0,50,0,0,0,0,0,0", 0,
         "Data table PartsData line 1, column 15 (IsShopPackage): missing, the line has 15 of 16 "
         "cells"},
        {"not a number", PartsData::LoadData, PartsData::Size,
         part + "\nx70,a,b,Top,0,0,0,0,0,0,0,0,0,0,0,0", 1,
         "Data table PartsData line 2, column 0 (TypeId): 'x70' is not an integer"},
        {"not a member name", PartsData::LoadData, PartsData::Size,
         "1,a,b,Topp,0,0,0,0,0,0,0,0,0,0,0,0", 0,
         "Data table PartsData line 1, column 3 (PartType): 'Topp' is not a PartType name or "
         "number"},
        {"member number out of range", PartsData::LoadData, PartsData::Size,
         "1,a,b,14,0,0,0,0,0,0,0,0,0,0,0,0", 0, "column 3 (PartType): '14' is not a PartType"},
        {"bool that is not an int", PartsData::LoadData, PartsData::Size,
         "1,a,b,Top,0,0,0,0,0,yes,0,0,0,0,0,0", 0,
         "Data table PartsData line 1, column 9 (IsNewItem): 'yes' is not an integer flag"},
        {"repeated id; lines after it are not read", PartsData::LoadData, PartsData::Size,
         part + "\n1,a,b,Top,0,0,0,0,0,0,0,0,0,0,0,0\n" + part +
             "\n2,a,b,Top,0,0,0,0,0,0,0,0,0,0,0,0",
         2, "Data table PartsData line 3, column 0 (TypeId): id 700210 repeats an earlier line"},
        {"the first repeat stops loading, before a later repeat and a later bad cell",
         PartsData::LoadData, PartsData::Size,
         "2,a,b,Top,0,0,0,0,0,0,0,0,0,0,0,0\n1,a,b,Top,0,0,0,0,0,0,0,0,0,0,0,0\n" + part +
             "\n1,a,b,Top,0,0,0,0,0,0,0,0,0,0,0,0\n2,a,b,Top,0,0,0,0,0,0,0,0,0,0,0,0\n"
             "3,a,b,Topp,0,0,0,0,0,0,0,0,0,0,0,0",
         3, "Data table PartsData line 4, column 0 (TypeId): id 1 repeats an earlier line"},
        {"empty lines count towards the line number", BackgroundData::LoadData,
         BackgroundData::Size, "0,i,r,BackgroundImage,0,0,0,0\n\n\n1,i,r,Letter,0,0,0,0", 1,
         "Data table BackgroundData line 4, column 3 (BackgroundType): 'Letter' is not a "
         "BackgroundType name or number"},
        {"a line of only a carriage return is a data error", FriendshipData::LoadData,
         FriendshipData::Size, "1,k,2,3,4,5,0\r\n\r\n2,k,2,3,4,5,0\r\n", 1,
         "Data table FriendshipData line 2, column 1 (TextLocaleKey): missing, the line has 1 of "
         "7"},
        {"empty int cell", MissionData::LoadData, MissionData::Size, "1,s,MissionGetParts,k,,1", 0,
         "Data table MissionData line 1, column 4 (Reward): '' is not an integer"},
        {"escaped line feed shown as \\n in the error", NpcData::LoadData, NpcData::Size,
         "1,a,1\\n2,x,x,x,p,0", 0,
         "Data table NpcData line 1, column 2 (CloseEyeId): '1\\n2' is not an integer"},
        {"quoted int cell", ColorVariationData::LoadData, ColorVariationData::Size,
         "'100800150',800150,r,1,a,b,c,d,e,f,0", 0,
         "Data table ColorVariationData line 1, column 0 (ColorVariationId): ''100800150'' is not "
         "an integer"},
        {"out of 32-bit range", ColorVariationData::LoadData, ColorVariationData::Size,
         "100800150,800150,r,1,a,b,c,d,e,f,0\n2200800150,800150,r,1,a,b,c,d,e,f,0", 1,
         "line 2, column 0 (ColorVariationId): '2200800150' is not an integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp clears the log once per test, but this loop runs many loads. Without this call the
        // errors of earlier cases would be counted too.
        engine::Log::Clear();
        EXPECT_FALSE(c.load(c.text));
        EXPECT_EQ(c.size(), c.sizeAfter);
        EXPECT_EQ(engine::Log::Count("Data table"), 1) << "one error line per failed load";
        EXPECT_TRUE(engine::Log::Contains(c.error)) << "expected: " << c.error;
        const auto entries = engine::Log::Entries();
        // back() on an empty list is undefined, so the test ends here if nothing was logged.
        ASSERT_FALSE(entries.empty());
        EXPECT_EQ(entries.back().level, engine::Log::Level::Error);
    }
}

TEST_F(DataTables, RecordsBeforeTheBadLineStayUsable) {
    // The third line breaks off after three cells. The fourth is complete, yet it must not be
    // loaded, as reading ends at the first error.
    EXPECT_FALSE(
        MissionData::LoadData("9,a,MissionGetParts,k9,10,1\n"
                              "8,b,MissionSaveCharacter,k8,20,1\n"
                              "7,c,MissionWriteReview\n"
                              "6,d,MissionWriteReview,k6,30,0\n"));
    ASSERT_EQ(MissionData::Size(), 2);
    EXPECT_EQ(MissionData::At(0)->TypeId, 9);
    EXPECT_EQ(MissionData::At(1)->TypeId, 8);
    // The id lookup must work after a failed load too, not just access by position.
    EXPECT_EQ(MissionData::Find(8)->TextLocaleKey, "k8");
    EXPECT_EQ(MissionData::Find(7), nullptr) << "the bad line leaves no half-filled record";
    EXPECT_EQ(MissionData::Find(6), nullptr);
}

TEST_F(DataTables, SuccessfulLoadWritesNoLogLine) {
    ASSERT_TRUE(MissionData::LoadData("1,a,MissionGetParts,k,10,1\n"));
    // The log was empty after SetUp, so any entry here would come from the load.
    EXPECT_TRUE(engine::Log::Entries().empty());
}

}  // namespace
