/*
 * Fills the shared SaveData through With() and then asks PartsItems, Item, PartsItem and
 * ObjectItem what they make of it. Every case rewrites the owned, viewed and obtained ids before
 * its checks, so the rows of a table do not lean on one another. The new-mark cases also need the
 * colour variations loaded in SetUp, since one of them reaches a part through the id of its
 * colour.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/GameStatics.h"
#include "data/ColorVariationData.h"
#include "data/PartsData.h"
#include "editor_ui/Item.h"
#include "editor_ui/ObjectItem.h"
#include "editor_ui/PartsItem.h"
#include "editor_ui/PartsItems.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "persistence/SaveData.h"
#include "support/TempFolder.h"

namespace {

// The catalogue's rules over a small fixture: which part rows are listed, who owns what, and
// which widgets carry the new mark, each against the save data of its case.
class CatalogueRulesTest : public ::testing::Test {
  protected:
    // Prefs are closed before the data folder is changed, and the world and game statics are reset
    // after it, so a case starts on the temporary folder without state left by an earlier test.
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::Services::Get().ClosePrefs();
        engine::Services::Get().folders.SetDataDir(folder.Path());
        engine::World::Reset();
        GameStatics::ResetAll();
        // Both rows name part 100040 in their second column, which ties colours 100100040 and
        // 200100040 to it. If they fail to load, the fatal assertion keeps the test body from
        // running.
        ASSERT_TRUE(ColorVariationData::LoadData(
            "100100040,100040,a,1,FF0000,,,,,,0\n200100040,100040,b,2,00FF00,,,,,,0"));
    }
    // The variation table and the data folder are global and outlive the fixture, so they are
    // replaced here. The folder setting is dropped while the TempFolder member still exists, as
    // members are destroyed only after TearDown.
    void TearDown() override {
        ColorVariationData::LoadData("");
        engine::World::Reset();
        GameStatics::ResetAll();
        engine::Services::Get().ClosePrefs();
        engine::Services::Get().folders.SetDataDir({});
    }
    // The save data of a case: owned ids, viewed ids and newly obtained ids.
    SaveData& With(std::vector<int32_t> purchased, std::vector<int32_t> viewed = {},
                   std::vector<int32_t> obtained = {}) {
        // Works on the singleton itself, so the rules under test see the change without being
        // handed the save data. The three collections are cleared first; other fields of the save
        // keep their values.
        SaveData& s = *SaveData::Instance();
        s.PurchasedItems.Clear();
        s.ViewedItems.Clear();
        s.NewObtainedItems.Clear();
        for (int32_t id : purchased) s.PurchasedItems.Add(id);
        for (int32_t id : viewed) s.ViewedItems.Add(id);
        for (int32_t id : obtained) s.NewObtainedItems.Add(id);
        return s;
    }

    engine::TempFolder folder;
};

// A part row with the listing flags of a case.
PartsData Row(int32_t typeId, int32_t shopIndex, bool shopPackage, int32_t setIndex, bool randomBox,
              bool friendship) {
    // Fields not set here keep the defaults of PartsData. The part type is the same for all rows,
    // so a difference in listing can come only from the flags or from ownership.
    PartsData row;
    row.TypeId = typeId;
    row.PartType = PartType::Top;
    row.ShopIndex = shopIndex;
    row.IsShopPackage = shopPackage;
    row.SetIndex = setIndex;
    row.IsRandomBox = randomBox;
    row.IsFriendship = friendship;
    return row;
}

// An owned row is listed whatever its flags. An unowned one must have set index 0, be neither a
// random-box prize nor a friendship reward, and have shop index 0 or be a package. So row 3 (shop
// index 4, package) is listed unowned, while row 7 adds the random-box flag and stays hidden until
// owned.
TEST_F(CatalogueRulesTest, WhichPartRowsAreListed) {
    const struct {
        const char* name;
        PartsData row;
        bool listedUnowned;
        bool listedOwned;
    } cases[] = {
        {"ordinary row", Row(1, 0, false, 0, false, false), true, true},
        {"boutique row", Row(2, 4, false, 0, false, false), false, true},
        {"boutique package", Row(3, 4, true, 0, false, false), true, true},
        {"attendance reward", Row(4, 0, false, 2, false, false), false, true},
        {"random-box prize", Row(5, 0, false, 0, true, false), false, true},
        {"friendship reward", Row(6, 0, false, 0, false, true), false, true},
        {"package that is also a prize", Row(7, 4, true, 0, true, false), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        With({});
        EXPECT_EQ(PartsItems::IsListed(c.row), c.listedUnowned);
        With({c.row.TypeId});
        EXPECT_EQ(PartsItems::IsListed(c.row), c.listedOwned);
        // The rows have ids 1 to 7, so the ids owned here, 101 to 107, never match a row of the
        // table.
        With({c.row.TypeId + 100});
        EXPECT_EQ(PartsItems::IsListed(c.row), c.listedUnowned) << "only its own id counts";
    }
}

// Price 0 is enough without a purchase, and price 1 already needs one. The row with price 80 owns
// the neighbouring id 100041, which must not count for 100040.
TEST_F(CatalogueRulesTest, OwnershipIsAFreeRowOrAPurchase) {
    const struct {
        int32_t price;
        std::vector<int32_t> purchased;
        bool owned;
    } cases[] = {
        {0, {}, true}, {50, {}, false}, {50, {100040}, true}, {80, {100041}, false}, {1, {}, false},
    };
    for (const auto& c : cases) {
        With(c.purchased);
        EXPECT_EQ(Item::HasItem(100040, c.price), c.owned) << c.price;
    }
}

// An obtained id brings the mark back even when the same id was viewed before. Parts and objects
// differ in one case: obtaining colour 200100040 marks part 100040 as new, but an object with the
// same id stays viewed, because only the part looks through its colours.
TEST_F(CatalogueRulesTest, NewMarksOfPartsAndObjects) {
    engine::Node* partNode = engine::Node::Create("Part");
    const auto* part = partNode->AddComponent<PartsItem>();
    engine::Node* objectNode = engine::Node::Create("Object");
    const auto* object = objectNode->AddComponent<ObjectItem>();
    // "viewed" means no new mark.
    const struct {
        const char* name;
        bool flaggedNew;
        std::vector<int32_t> viewed;
        std::vector<int32_t> obtained;
        bool partViewed;
        bool objectViewed;
    } cases[] = {
        {"not flagged", false, {}, {}, true, true},
        {"flagged, not viewed", true, {}, {}, false, false},
        {"flagged, viewed", true, {100040}, {}, true, true},
        {"obtained", false, {100040}, {100040}, false, false},
        {"a colour of it obtained", false, {}, {200100040}, false, true},
        {"a colour of another part obtained", false, {}, {100100041}, true, true},
        {"another item obtained", false, {}, {100041}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        With({}, c.viewed, c.obtained);
        // The id and the flag are passed in, so neither widget has to be initialised with an item
        // first. The purchased list stays empty in all these cases, which keeps ownership out of
        // the result.
        EXPECT_EQ(part->IsViewedItem(100040, c.flaggedNew), c.partViewed);
        EXPECT_EQ(object->IsViewedItem(100040, c.flaggedNew), c.objectViewed);
    }
}

}  // namespace
