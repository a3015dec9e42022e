/*
 * Runs old save layouts through a load and checks the parts and colours that come out. Each test
 * has a small remap table loaded by the fixture; Seed writes the records of an old save, and
 * Loaded reads them, which also migrates them and stores the result. The outcome is compared both
 * in memory and in the store. The table, the world and the statics are shared state, so they are
 * reset between tests and between the rows of the case table.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameStatics.h"
#include "data/MigrationData.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "persistence/SaveData.h"
#include "persistence/SaveDataMigration.h"
#include "support/FreshSaveFixture.h"

namespace {

// The telling rows of the shipped remap lists and one row of the last step.
constexpr const char* Rows =
    "1,0,Owned,800150,800150,100800150\n"
    "2,0,Worn,800150,800150,100800150\n"
    "3,0,Owned,800151,800150,200800150\n"
    "4,0,Worn,800151,800150,200800150\n"
    "5,0,Worn,800011,800010,200800010\n"
    "6,1,Owned,700172,700170,300700170\n"
    "7,1,Worn,700172,700170,300700170\n"
    "8,5,Owned,100011,100010,200100010\n"
    "9,5,Worn,100011,100010,200100010\n";

// A store seeded as an earlier layout left it, loaded as a start loads it.
class SaveDataMigrationTest : public FreshSaveFixture {
  protected:
    void SetUp() override {
        FreshSaveFixture::SetUp();
        // A row names the version whose step uses it, whether it is for owned or worn parts, the
        // old part, the new part and the colour that comes with it. Row 5, for example, turns a
        // worn 800011 into 800010 with colour 200800010.
        ASSERT_TRUE(MigrationData::LoadData(Rows));
    }
    void TearDown() override {
        // The remap table is static and outlives the fixture, so the rows are taken out before
        // another test can migrate with them.
        MigrationData::LoadData("");
        FreshSaveFixture::TearDown();
    }

    // Stores an old save: its layout version, owned parts and one character wearing `worn`.
    void Seed(int version, const std::string& purchased, const std::string& worn,
              const std::string& colors = "[]") {
        // The layout version is the one field given; a load reads the fields left out of such a
        // record as false or 0.
        Prefs().SetString("Option", "{\"saveDataVersion\":" + std::to_string(version) + "}");
        Prefs().SetString("PurchasedItems", purchased);
        Prefs().SetString("CharacterSlotIndices", "{\"lastSlotId\":1,\"indices\":[1]}");
        Prefs().SetString("Character_1",
                          "{\"slotId\":1,\"partIds\":" + worn + ",\"colorIds\":" + colors + "}");
        // Flushed here, so that a later check for staged writes speaks of the load's own writes.
        Prefs().Flush();
    }
    SaveData& Loaded() {
        SaveData* s = SaveData::Instance();
        // Getting the instance does not read the slots and item lists; the migration happens
        // within this call.
        s->Load();
        return *s;
    }
    std::string Stored(const char* key) {
        auto value = Prefs().Get(key);
        // An absent key gets a text of its own, which no stored record equals. The value must be a
        // text, since std::get throws on an integer.
        return value ? std::get<std::string>(*value) : std::string("(absent)");
    }
};

// A save runs the steps from its own version onwards. At version 4 the rows of versions 0 and 1
// are passed by, so 800151 stays, while the version 5 row still turns 100011 into 100010 with
// colour 200100010.
TEST_F(SaveDataMigrationTest, OldSavesReachTheCurrentLayout) {
    struct Case {
        const char* what;
        int version;
        std::string purchased, worn, colors;
        std::vector<int32_t> owned, variations, partIds, colorIds;
    };
    const std::vector<Case> cases = {
        {"an owned old colour becomes the base part and its variation",
         0,
         "[800151]",
         "[]",
         "[]",
         {800150},
         {200800150},
         {},
         {}},
        {"a worn old colour moves to the end with its variation",
         0,
         "[]",
         "[5,800011,7]",
         "[]",
         {},
         {},
         {5, 7, 800010},
         {200800010}},
        {"a base part that keeps its id gains its first variation",
         0,
         "[800150]",
         "[800150]",
         "[]",
         {800150},
         {100800150},
         {800150},
         {100800150}},
        {"version 4 runs only the last two steps",
         4,
         "[800151,100011]",
         "[800151,100011]",
         "[]",
         {800151, 100010},
         {200100010},
         {800151, 100010},
         {200100010}},
        {"steps follow one another in one start",
         0,
         "[700172,100011]",
         "[]",
         "[]",
         {700170, 100010},
         {300700170, 200100010},
         {},
         {}},
        {"a part that already has a colour keeps it",
         0,
         "[]",
         "[800011]",
         "[300800010]",
         {},
         {},
         {800010},
         {300800010}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptying the store is not enough: the SaveData object of the previous row would still
        // hold its lists, so the world and the statics go too before the new seed is written.
        Prefs().DeleteAll();
        Prefs().Flush();
        engine::World::Reset();
        GameStatics::ResetAll();
        Seed(c.version, c.purchased, c.worn, c.colors);
        SaveData& s = Loaded();
        EXPECT_EQ(s.option.saveDataVersion, SaveDataMigration::CurrentVersion);
        EXPECT_EQ(s.PurchasedItems.Members(), c.owned);
        EXPECT_EQ(s.VariationColors.Members(), c.variations);
        ASSERT_EQ(s.characters.size(), 1u);
        EXPECT_EQ(s.characters[0].partIds, c.partIds);
        EXPECT_EQ(s.characters[0].colorIds, c.colorIds);
        // What was migrated is what is stored.
        EXPECT_EQ(Stored("PurchasedItems"), s.PurchasedItems.ToJsonText());
        const std::string record = Stored("Character_1");
        const nlohmann::json stored = nlohmann::json::parse(record);
        // The record is compared as parsed lists, so the order of its other fields does not
        // matter, and its text is printed on a failure.
        EXPECT_EQ(stored["partIds"].get<std::vector<int32_t>>(), c.partIds) << record;
        EXPECT_EQ(stored["colorIds"].get<std::vector<int32_t>>(), c.colorIds) << record;
        EXPECT_FALSE(Prefs().HasStagedWrites());
    }
}

// The ids seeded here are ones that the version 0 rows would replace. That they stay shows that
// the stored version decides, not the ids found.
TEST_F(SaveDataMigrationTest, TheCurrentLayoutIsLeftAloneAndLogsBothLines) {
    Seed(6, "[800151]", "[800011]");
    const std::string before = Stored("Character_1");
    SaveData& s = Loaded();
    EXPECT_EQ(s.PurchasedItems.Members(), std::vector<int32_t>{800151});
    EXPECT_EQ(Stored("Character_1"), before);
    EXPECT_EQ(Stored("VariationColors"), "(absent)") << "version 6 writes nothing";
    EXPECT_TRUE(engine::Log::Contains("Start SaveData Migration..."));
    EXPECT_TRUE(engine::Log::Contains("SaveData Migration Completed!"));
}

TEST_F(SaveDataMigrationTest, AStepRunAgainAddsNoSecondColour) {
    // A step that ran but whose version was not stored (the run ended before its flush) runs
    // again over records that hold its result.
    SaveData::Character character;
    character.partIds = {800150};
    character.colorIds = {100800150};
    // The first Worn row of version 0 is row 2, whose old and new part are both 800150. A part
    // that keeps its id is still matched when the step runs again, so this is the row that could
    // add its colour twice.
    const MigrationData* keepsItsId = MigrationData::Rows(0, "Worn").front();
    ASSERT_EQ(keepsItsId->OldPartsId, keepsItsId->NewPartsId);
    // False tells the caller that the character was not changed.
    EXPECT_FALSE(SaveDataMigration::MigrationEquipPartsColor(character, 800150, *keepsItsId));
    EXPECT_EQ(character.partIds, std::vector<int32_t>{800150});
    EXPECT_EQ(character.colorIds, std::vector<int32_t>{100800150});
}

}  // namespace
