/*
 * Exercises the random box from price to payout: a pool is built from the loaded tables and the
 * save, the pool chooses an id, and the lots charge for it, hand it over and pay its extras. Draws
 * are made predictable by a picker that reads indexes from a list, by a fixed seed or by forcing
 * ids. A cookie draw may repeat a held prize, while a star-ticket draw gives only what is not
 * held. The not-held lists date from Build, so several tests add items afterwards to see the draw
 * check again.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <vector>

#include "EconomyFixture.h"
#include "economy/BoutiqueShowing.h"
#include "economy/RandomBoxLots.h"
#include "economy/RandomBoxPool.h"
#include "economy/RandomBoxPrices.h"
#include "persistence/LocalDateTime.h"
#include "persistence/SaveBatch.h"

namespace {

using Ids = std::vector<int32_t>;

class RandomBoxTest : public EconomyFixture {
  protected:
    // A pool whose draws take the indexes of `picks` in turn (then always the first entry).
    RandomBoxPool Pool(std::vector<int> picks = {}) {
        // The picks are copied into the picker, but the position is read through the fixture, so
        // the pool must not outlive the test. The modulo keeps a pick within the list at hand:
        // pick 7 with a size of 5 becomes 2.
        RandomBoxPool pool([this, picks](int size) {
            const int index = next < picks.size() ? picks[next] : 0;
            ++next;
            return index % size;
        });
        pool.Build(*saveData);
        return pool;
    }
    size_t next = 0;
};

// Free comes first, then 10 star tickets, then 40 cookies. Tickets win even with 500 cookies at
// hand, and 9 tickets count for nothing, so 40 cookies are charged instead.
TEST_F(RandomBoxTest, PriceFollowsTheFreeDayTheTicketsAndTheCookies) {
    const struct {
        const char* name;
        bool freeDue;
        int32_t starTickets, cookies;
        RandomBoxPrice price;
    } cases[] = {
        {"free draw due", true, 10, 0, RandomBoxPrice::Free},
        {"10 tickets, 0 cookies", false, 10, 0, RandomBoxPrice::StarTicket},
        {"10 tickets, many cookies", false, 12, 500, RandomBoxPrice::StarTicket},
        {"9 tickets, 40 cookies", false, 9, 40, RandomBoxPrice::Cookie},
        {"39 cookies", false, 0, 39, RandomBoxPrice::NotEnough},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RandomBoxPrices::Single(c.freeDue, c.starTickets, c.cookies), c.price) << c.name;
    EXPECT_TRUE(RandomBoxPrices::CanUseFree(*saveData)) << "never drawn free";
    saveData->SaveLastFreeRandomBoxDate();
    EXPECT_FALSE(RandomBoxPrices::CanUseFree(*saveData));
}

// Variations count as held through VariationColors and hairs through GradationHairs. 200100010 and
// 500020 are held here, so they leave the not-held lists but stay in ItemIds.
TEST_F(RandomBoxTest, PoolHoldsRandomBoxVariationsAndPlainHairsWithRareOnesOnce) {
    saveData->VariationColors.Add(200100010);
    saveData->GradationHairs.Add(500020);
    // A hair bought plainly still has its two-colour version to win.
    saveData->PurchasedItems.Add(500010);
    const RandomBoxPool pool = Pool();
    EXPECT_EQ(pool.ItemIds(), (Ids{100100010, 200100010, 100100060, 500010, 500020}));
    EXPECT_EQ(pool.NonHoldingItemIds(), (Ids{100100010, 100100060, 500010}));
    EXPECT_EQ(pool.NonHoldingRareIds(), (Ids{100100060}));
    // The weighted list for cookie draws has the three plain ids twice and the two rare ones once,
    // 3 * 2 + 2 = 8 entries, held ids included.
    EXPECT_EQ(pool.RandomItemIds(),
              (Ids{100100010, 100100010, 200100010, 200100010, 100100060, 500010, 500010, 500020}));
    EXPECT_TRUE(engine::Log::Contains("RandomBoxManager Initializing..."));
    EXPECT_TRUE(engine::Log::Contains("RandomBoxManager - Color variation item count : 3"));
    EXPECT_TRUE(engine::Log::Contains("RandomBoxManager - total item count : 5"));
}

// Rare ids that are not held come first, and the others follow when no rare one is left. The
// picker returns 0 throughout, so the expected id is the first one remaining in pool order.
TEST_F(RandomBoxTest, StarTicketDrawsGiveWhatIsNotHeldRareFirst) {
    const struct {
        const char* name;
        Ids heldVariations, heldHairs;
        // Held after the pool was built (won elsewhere during the run).
        Ids heldLater;
        std::optional<int32_t> drawn;
    } cases[] = {
        {"rare first", {}, {}, {}, 100100060},
        {"then the others", {100100060}, {500020}, {}, 100100010},
        {"held entries are skipped", {100100060, 100100010}, {500020}, {200100010}, 500010},
        {"all held", {100100060, 100100010}, {500020}, {200100010, 500010}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        saveData->VariationColors.Clear();
        saveData->GradationHairs.Clear();
        for (int32_t id : c.heldVariations) saveData->VariationColors.Add(id);
        for (int32_t id : c.heldHairs) saveData->GradationHairs.Add(id);
        RandomBoxPool pool = Pool();
        // The pool is already built, so the draw itself has to notice these. In the third case
        // 200100010 and 500010 were open at Build; the first is now held, and the draw moves on to
        // 500010. In this data ids above 100000000 are variations and lower ones hairs.
        for (int32_t id : c.heldLater)
            (id > 100000000 ? saveData->VariationColors : saveData->GradationHairs).Add(id);
        EXPECT_EQ(pool.GetRandomItem(*saveData, true), c.drawn);
        if (!c.drawn) EXPECT_FALSE(pool.CanUseRandomBox()) << "nothing left: sold out";
    }
}

TEST_F(RandomBoxTest, CookieDrawsPickRareItemsHalfAsOften) {
    // Ten plain variations and one rare one: the rare is one entry of 21.
    std::string variations;
    // The largest id built here is 1000100010, which still fits in int32_t.
    for (int k = 1; k <= 10; ++k)
        variations +=
            std::to_string(k) + "00100010,100010,eye_010," + std::to_string(k) + ",D49A4A,,,,,,1\n";
    variations += "100100060,100060,eye_060,1,FFFFFF,,,,,,1";
    ASSERT_TRUE(ColorVariationData::LoadData(variations));
    // This table has no hairs. Those of the fixture would add three entries, 500010 twice and
    // 500020 once, and the list would not have 21.
    ASSERT_TRUE(
        PartsData::LoadData("100010,i,eye_010,Eye,0,0,0,0,0,0,0,0,0,0,0,0\n"
                            "100060,i,eye_060,Eye,0,0,0,0,0,0,0,1,1,0,0,0"));
    std::mt19937 generator(20250104);
    RandomBoxPool pool([&](int size) { return int(generator() % uint32_t(size)); });
    pool.Build(*saveData);
    ASSERT_EQ(pool.RandomItemIds().size(), 21u);
    int rare = 0;
    for (int i = 0; i < 21000; ++i) rare += pool.GetRandomItem(*saveData, false) == 100100060;
    // 21000 draws over 21 entries give 1000 for a single entry. The standard deviation is about
    // 31, so the margin of 100 is a little over three of them.
    EXPECT_NEAR(rare, 1000, 100);
}

// One unusable id is enough for Force to refuse the list, and the error names it. Accepted ids are
// used up in order, ahead of the picker.
TEST_F(RandomBoxTest, ForcedPicksComeFirstAndUnpickableOnesAreRefused) {
    RandomBoxPool pool = Pool();
    std::string error;
    EXPECT_FALSE(pool.Force({500010, 300100010}, error)) << "not a random-box variation";
    EXPECT_NE(error.find("300100010"), std::string::npos);
    // The first copy serves the cookie draw; the second is still waiting when the hair has become
    // held.
    ASSERT_TRUE(pool.Force({500010, 500010}, error));
    EXPECT_EQ(pool.GetRandomItem(*saveData, false), 500010);
    saveData->GradationHairs.Add(500010);
    // A star-ticket draw cannot give a held prize: the forced id is dropped, the rule picks.
    EXPECT_EQ(pool.GetRandomItem(*saveData, true), 100100060);
    EXPECT_TRUE(engine::Log::Contains("forced prize 500010 cannot be won"));
}

// Single charges by the price passed in, even though a free draw is due. A cookie draw costs 40
// and a ticket draw 10; a prize brings 1 clover, a rare one 2, and a held one also returns 1
// ticket. So 40 cookies and 3 tickets end as 0 and 4.
TEST_F(RandomBoxTest, SingleDrawsPayTheirPriceAndTheirExtrasInOneFlush) {
    const struct {
        const char* name;
        RandomBoxPrice price;
        int32_t cookies, starTickets;
        Ids held;
        int32_t forced;
        bool given;
        int32_t cookiesAfter, starTicketsAfter, cloversAfter;
    } cases[] = {
        {"free", RandomBoxPrice::Free, 0, 0, {}, 100100010, true, 0, 0, 1},
        {"cookies", RandomBoxPrice::Cookie, 45, 0, {}, 100100010, true, 5, 0, 1},
        {"star tickets, rare", RandomBoxPrice::StarTicket, 0, 10, {}, 100100060, true, 0, 0, 2},
        {"a held prize pays a ticket",
         RandomBoxPrice::Cookie,
         40,
         3,
         {100100010},
         100100010,
         true,
         0,
         4,
         1},
        {"too few cookies", RandomBoxPrice::Cookie, 39, 0, {}, 100100010, false, 39, 0, 0},
        {"too few tickets", RandomBoxPrice::StarTicket, 500, 9, {}, 100100010, false, 500, 9, 0},
        {"not enough", RandomBoxPrice::NotEnough, 500, 50, {}, 100100010, false, 500, 50, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        saveData->VariationColors.Clear();
        for (int32_t id : c.held) saveData->VariationColors.Add(id);
        saveData->Cookie.SetValue(c.cookies);
        saveData->StarTicket.SetValue(c.starTickets);
        saveData->Clover.SetValue(0);
        // An empty date makes the free draw due in all cases, so the later check shows that only a
        // free draw that was given uses it up.
        saveData->LastFreeRandomBoxDate = {};
        RandomBoxPool pool = Pool();
        std::string error;
        // Force accepts an id that is already held, which the case of the held prize relies on.
        ASSERT_TRUE(pool.Force({c.forced}, error));
        const std::optional<RandomBoxPrize> prize = RandomBoxLots(pool).Single(*saveData, c.price);
        EXPECT_EQ(prize.has_value(), c.given);
        if (prize) {
            EXPECT_EQ(prize->id, c.forced);
            EXPECT_EQ(prize->newItem, c.held.empty());
            EXPECT_TRUE(saveData->VariationColors.Contains(c.forced));
        }
        EXPECT_EQ(saveData->Cookie.Value(), c.cookiesAfter);
        EXPECT_EQ(saveData->StarTicket.Value(), c.starTicketsAfter);
        EXPECT_EQ(saveData->Clover.Value(), c.cloversAfter);
        // The store is read as well, since the values in memory would be right even without a
        // flush.
        EXPECT_EQ(Prefs().GetInt("Cookie"), c.cookiesAfter);
        EXPECT_EQ(Prefs().GetInt("Clover"), c.cloversAfter);
        EXPECT_EQ(RandomBoxPrices::CanUseFree(*saveData),
                  !(c.given && c.price == RandomBoxPrice::Free));
        EXPECT_FALSE(Prefs().HasStagedWrites());
    }
}

// A gift still pays the prize's extras, here 2 clovers for a rare one, but touches neither balance
// nor the date of the free draw.
TEST_F(RandomBoxTest, GiftsChargeNothingAndKeepTheFreeDraw) {
    saveData->Cookie.SetValue(45);
    saveData->StarTicket.SetValue(10);
    RandomBoxPool pool = Pool();
    std::string error;
    ASSERT_TRUE(pool.Force({100100060}, error));
    const std::optional<RandomBoxPrize> prize = RandomBoxLots(pool).Gift(*saveData);
    ASSERT_TRUE(prize);
    EXPECT_EQ(prize->id, 100100060);
    EXPECT_EQ(saveData->Cookie.Value(), 45);
    EXPECT_EQ(saveData->StarTicket.Value(), 10);
    EXPECT_EQ(Prefs().GetInt("Clover"), 2);
    EXPECT_TRUE(RandomBoxPrices::CanUseFree(*saveData));
    EXPECT_FALSE(Prefs().HasStagedWrites());
}

TEST_F(RandomBoxTest, StarTicketDrawWithNothingLeftChargesNothing) {
    for (int32_t id : {100100010, 200100010, 100100060}) saveData->VariationColors.Add(id);
    saveData->GradationHairs.Add(500020);
    RandomBoxPool pool = Pool();
    // 500010 was open when the pool was built, so one prize still seems to be left. The draw finds
    // it held, returns nothing and keeps the 10 tickets; after that the pool reports itself sold
    // out.
    saveData->GradationHairs.Add(500010);
    saveData->StarTicket.SetValue(10);
    EXPECT_FALSE(RandomBoxLots(pool).Single(*saveData, RandomBoxPrice::StarTicket));
    EXPECT_EQ(saveData->StarTicket.Value(), 10);
    EXPECT_FALSE(pool.CanUseRandomBox());
}

// The balance must cover 400 cookies, ten draws at 40, but the charge follows the prizes drawn.
// Six of them cost 240 and leave 160. Four plain draws bring 1 clover each and two rare ones 2
// each, 8 in all, and the repeat returns 1 ticket.
TEST_F(RandomBoxTest, MultipleDrawsChargeForThePrizesDrawnUntilSoldOut) {
    const struct {
        const char* name;
        int32_t cookies;
        // Indexes into the weighted list of eight, where plain ids stand twice: 0 is 100100010, 2
        // is 200100010, 4 is 100100060, 5 is 500010 and 7 is 500020.
        std::vector<int> picks;
        size_t prizes;
        int32_t cookiesAfter, starTicketsAfter, cloversAfter;
    } cases[] = {
        {"399 cookies are refused", 399, {}, 0, 399, 0, 0},
        // Each new id: 100100010, 200100010, 100100060 (rare), 500010, a repeat, 500020 (rare).
        {"sold out after five new prizes and a repeat", 400, {0, 2, 4, 5, 0, 7}, 6, 160, 1, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        saveData->Cookie.SetValue(c.cookies);
        // The position outlives a pool, so these picks would otherwise begin wherever earlier
        // draws stopped.
        next = 0;
        RandomBoxPool pool = Pool(c.picks);
        const std::vector<RandomBoxPrize> prizes = RandomBoxLots(pool).Multiple(*saveData);
        EXPECT_EQ(prizes.size(), c.prizes);
        EXPECT_EQ(saveData->Cookie.Value(), c.cookiesAfter);
        EXPECT_EQ(saveData->StarTicket.Value(), c.starTicketsAfter);
        EXPECT_EQ(saveData->Clover.Value(), c.cloversAfter);
        if (c.prizes == 6) {
            EXPECT_TRUE(prizes[0].newItem);
            EXPECT_FALSE(prizes[4].newItem) << "the repeat counts as held";
            EXPECT_FALSE(pool.CanUseRandomBox());
        }
        EXPECT_FALSE(Prefs().HasStagedWrites());
    }
}

TEST_F(RandomBoxTest, SellingOutAfterThreeCookieDraws) {
    // Only three plain prizes are new: each cookie draw picks the next of them.
    for (int32_t id : {100100060}) saveData->VariationColors.Add(id);
    saveData->GradationHairs.Add(500020);
    saveData->Cookie.SetValue(120);
    // The held rare ids still fill entries 4 and 7 of the weighted list, so the plain ids stay at
    // 0, 2 and 5.
    RandomBoxPool pool = Pool({0, 2, 5});
    RandomBoxLots lots(pool);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(pool.CanUseRandomBox());
        ASSERT_TRUE(lots.Single(*saveData, RandomBoxPrice::Cookie));
    }
    EXPECT_FALSE(pool.CanUseRandomBox());
    EXPECT_EQ(saveData->Cookie.Value(), 0);
}

TEST_F(RandomBoxTest, WonTwoColourHairRewritesSavedCharactersWearingIt) {
    SaveData::Character wearer;
    wearer.partIds = {500010};
    wearer.hairColor = engine::Color{0.25f, 0.5f, 0.75f, 1};
    // The returned character carries its slot number, which is needed for the preference key
    // below.
    wearer = saveData->SaveCharacterSlot(wearer);
    RandomBoxPool pool = Pool();
    std::string error;
    ASSERT_TRUE(pool.Force({500010}, error));
    saveData->Cookie.SetValue(40);
    ASSERT_TRUE(RandomBoxLots(pool).Single(*saveData, RandomBoxPrice::Cookie));
    EXPECT_TRUE(saveData->GradationHairs.Contains(500010));
    EXPECT_FALSE(Prefs().HasStagedWrites()) << "the rewritten character is flushed with the prize";
    const auto record =
        nlohmann::json::parse(Prefs().GetString("Character_" + std::to_string(wearer.slotId)));
    // Winning the two-colour version must leave the stored character with its second colour equal
    // to its first.
    EXPECT_EQ(record["subHairColor"], record["hairColor"]) << record.dump();
}

// The size of an id does not decide where it goes: 200008200 is above 100000000 yet lands in
// PurchasedItems. A variation goes to VariationColors and also makes its part owned, as 200700100
// does for 700100.
TEST_F(RandomBoxTest, BoutiquePiecesAreGivenByKindAndFlushedWithThePurchase) {
    const struct {
        const char* name;
        int32_t id;
        bool given;
        int32_t owned;
        bool variation;
    } cases[] = {
        {"background picture", 1604, true, 1604, false},
        {"object above the variation ids", 200008200, true, 200008200, false},
        {"variation with its part", 200700100, true, 700100, true},
        {"part", 700100, true, 700100, false},
        {"no row", 400700100, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        saveData->PurchasedItems.Clear();
        saveData->VariationColors.Clear();
        {
            // This outer batch holds the write back until its scope closes, so the piece is staged
            // inside the braces and stored after them.
            SaveBatch purchase;
            EXPECT_EQ(BoutiqueShowing::Give(*saveData, c.id), c.given);
            EXPECT_TRUE(!c.given || Prefs().HasStagedWrites())
                << "flushed before the purchase ends";
        }
        EXPECT_FALSE(Prefs().HasStagedWrites());
        if (c.owned) EXPECT_TRUE(saveData->PurchasedItems.Contains(c.owned));
        EXPECT_EQ(saveData->VariationColors.Contains(c.id), c.variation);
        if (!c.given) EXPECT_EQ(saveData->PurchasedItems.Count(), 0);
    }
}

}  // namespace
