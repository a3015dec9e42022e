/*
 * Checks what the store sells and when: the yearly sale window of a boutique, the day rule for
 * free cookies, and purchases of boutique pieces. A purchase starts from a candidate list, built
 * for one boutique out of what the save does not yet hold; the sale then takes pieces from it,
 * checks that they are still open, charges and gives them. The window and day rules receive the
 * time as an argument, so their tests do not depend on the current date. Some tests change the
 * save after Build to reach that second check.
 */
#include <optional>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "economy/BoutiqueCandidates.h"
#include "economy/BoutiqueSaleWindow.h"
#include "economy/BoutiqueSales.h"
#include "economy/StoreFreeCookies.h"
#include "engine/services/Clock.h"

namespace {

using Ids = std::vector<int32_t>;
using Kind = BoutiqueCandidates::Kind;

// Local seconds of "YYYY-MM-DD HH:MM:SS" as a date.
LocalDateTime At(const char* text) {
    return LocalDateTime::FromLocalSeconds(*engine::Clock::Parse(text));
}

Ids IdsOf(const std::vector<BoutiqueCandidates::Candidate>& candidates) {
    Ids ids;
    for (const auto& candidate : candidates) ids.push_back(candidate.id);
    return ids;
}

// The close day counts in full, and a window that closes earlier in the year than it opens runs
// over New Year: 12/01 to 01/15 covers both 2026-12-31 and 2027-01-15 23:59. An empty bound leaves
// the boutique on sale, even outside the other bound, while a malformed one such as 13/01, 02/30
// or 2/01 keeps it closed. In a year without that day, 02/29 acts as 02/28.
TEST(BoutiqueSaleWindowTest, OnSaleFromTheOpenDayThroughTheCloseDay) {
    const struct {
        const char* open;
        const char* close;
        const char* now;
        bool onSale;
    } cases[] = {
        {"12/01", "01/15", "2026-12-01 00:00:00", true},
        {"12/01", "01/15", "2026-11-30 23:59:59", false},
        {"12/01", "01/15", "2026-12-31 12:00:00", true},
        {"12/01", "01/15", "2027-01-15 23:59:00", true},
        {"12/01", "01/15", "2027-01-16 00:00:00", false},
        {"12/01", "01/15", "2027-02-01 12:00:00", false},
        {"03/01", "05/31", "2027-03-01 00:00:00", true},
        {"03/01", "05/31", "2027-05-31 23:59:59", true},
        {"03/01", "05/31", "2027-06-01 00:00:00", false},
        {"03/01", "05/31", "2027-02-28 23:59:59", false},
        {"", "05/31", "2027-08-01 12:00:00", true},
        {"03/01", "", "2027-08-01 12:00:00", true},
        {"", "", "2027-08-01 12:00:00", true},
        {"13/01", "01/15", "2027-01-10 12:00:00", false},
        {"02/01", "02/30", "2028-02-10 12:00:00", false},
        {"2/01", "02/20", "2027-02-10 12:00:00", false},
        {"02/01", "02/29", "2027-02-28 23:59:00", true},
        {"02/01", "02/29", "2027-03-01 00:00:00", false},
        {"02/01", "02/29", "2028-02-29 12:00:00", true},
        {"02/29", "03/10", "2027-02-28 12:00:00", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoutiqueSaleWindow::IsOpenDate(c.open, c.close, At(c.now)), c.onSale)
            << c.open << "-" << c.close << " at " << c.now;
}

// Calendar dates are compared, not elapsed time: one minute across midnight is enough, nearly 24
// hours within one day are not. A date before the last one is not due either.
TEST(StoreFreeCookiesTest, DueOnlyOnALaterCalendarDate) {
    const struct {
        const char* name;
        LocalDateTime last;
        const char* now;
        bool due;
    } cases[] = {
        {"never taken", LocalDateTime(), "2027-01-04 09:00:00", true},
        {"23:59 then 00:00", At("2027-01-04 23:59:00"), "2027-01-05 00:00:00", true},
        {"the same day", At("2027-01-04 00:00:00"), "2027-01-04 23:59:59", false},
        {"clock set back", At("2027-01-04 12:00:00"), "2027-01-03 12:00:00", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StoreFreeCookies::IsDue(c.last, At(c.now)), c.due) << c.name;
}

class StoreTest : public EconomyFixture {
  protected:
    // Candidates of boutique 1 whose picks take the indexes of `picks` in turn (then the first).
    BoutiqueCandidates Boutique(std::vector<int> picks = {}) {
        // The picks are copied into the picker, but the position stays in the fixture and runs on
        // from one candidate list to the next.
        BoutiqueCandidates candidates([this, picks](int size) {
            const int index = next < picks.size() ? picks[next] : 0;
            ++next;
            return index % size;
        });
        candidates.Build(1, *saveData);
        return candidates;
    }
    size_t next = 0;
};

// A part with variations is offered through those not yet held, a part without them as itself, and
// the background comes last. PartsContents still has both parts, 700100 included, although that
// one is not a candidate itself.
TEST_F(StoreTest, CandidatesAreTheUnheldVariationsPartsWithoutThemAndBackgrounds) {
    saveData->VariationColors.Add(200700100);
    const BoutiqueCandidates candidates = Boutique();
    // The top with three variations, one held, gives two and not itself; the package object,
    // owned by everyone, is neither listed nor sold.
    EXPECT_EQ(IdsOf(candidates.Candidates()), (Ids{500100, 100700100, 300700100, 1604}));
    EXPECT_EQ(candidates.Candidates()[1].kind, Kind::Variation);
    EXPECT_EQ(candidates.Candidates()[1].partTypeId, 700100);
    EXPECT_EQ(candidates.Candidates()[3].kind, Kind::Background);
    ASSERT_EQ(candidates.PartsContents().size(), 2u);
    EXPECT_EQ(candidates.PartsContents()[1]->TypeId, 700100);
    ASSERT_EQ(candidates.BackgroundContents().size(), 1u);
    EXPECT_EQ(candidates.BackgroundContents()[0]->TypeId, 1604);
    saveData->PurchasedItems.Add(500100);
    saveData->PurchasedItems.Add(1604);
    EXPECT_EQ(IdsOf(Boutique().Candidates()), (Ids{100700100, 300700100}));
    BoutiqueCandidates empty;
    // A boutique without candidates counts as sold out, even if nothing was bought from it.
    empty.Build(3, *saveData);
    EXPECT_TRUE(empty.IsSoldOut());
}

// A multiple purchase must be affordable as a whole: with five pieces open, 249 cookies buy none,
// not four. The charge follows the pieces given, so when one of the five was won meanwhile, 1000 -
// 4 * 50 = 800 remain.
TEST_F(StoreTest, PurchasesChargeFiftyPerPieceGivenAndRefuseWhatCannotBeGiven) {
    const struct {
        const char* name;
        bool multiple;
        int32_t cookies;
        // Held when the candidates are built, and won elsewhere afterwards.
        Ids heldBefore, heldLater;
        size_t given;
        int32_t cookiesAfter;
    } cases[] = {
        {"single", false, 50, {}, {}, 1, 0},
        {"single short of cookies", false, 49, {}, {}, 0, 49},
        {"single with nothing left",
         false,
         500,
         {500100, 1604},
         {100700100, 200700100, 300700100},
         0,
         500},
        {"multiple with 249 for five", true, 249, {}, {}, 0, 249},
        {"multiple with 250 for five", true, 250, {}, {}, 5, 0},
        {"multiple with plenty", true, 1000, {}, {}, 5, 750},
        {"multiple re-checks what is held", true, 1000, {}, {100700100}, 4, 800},
        {"multiple with nothing left",
         true,
         1000,
         {500100, 1604},
         {100700100, 200700100, 300700100},
         0,
         1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        saveData->PurchasedItems.Clear();
        saveData->VariationColors.Clear();
        saveData->ViewedBoutiqueItems.Clear();
        for (int32_t id : c.heldBefore) saveData->PurchasedItems.Add(id);
        saveData->Cookie.SetValue(c.cookies);
        BoutiqueCandidates candidates = Boutique();
        // The candidates are already built, so the sale has to find out by itself that these are
        // held. In this data ids above 100000000 are variations, lower ones parts or backgrounds.
        for (int32_t id : c.heldLater)
            (id > 100000000 ? saveData->VariationColors : saveData->PurchasedItems).Add(id);
        size_t given = 0;
        if (c.multiple)
            given = BoutiqueSales::Multiple(*saveData, 1, candidates).size();
        else
            given = BoutiqueSales::Single(*saveData, 1, candidates) ? 1 : 0;
        EXPECT_EQ(given, c.given);
        EXPECT_EQ(saveData->Cookie.Value(), c.cookiesAfter);
        EXPECT_EQ(Prefs().GetInt("Cookie"), c.cookiesAfter) << "flushed with the pieces";
        EXPECT_EQ(saveData->ViewedBoutiqueItems.Contains(1), given > 0) << "viewed when bought";
    }
}

TEST_F(StoreTest, PiecesAreGivenByKindAndAMultiplePurchaseStopsAtTen) {
    saveData->Cookie.SetValue(50);
    // Index 1 is the first variation of the top; a variation also makes its part owned.
    BoutiqueCandidates candidates = Boutique({1, 2});
    const auto piece = BoutiqueSales::Single(*saveData, 1, candidates);
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->id, 100700100);
    EXPECT_TRUE(saveData->VariationColors.Contains(100700100));
    EXPECT_TRUE(saveData->PurchasedItems.Contains(700100));
    EXPECT_FALSE(saveData->PurchasedItems.Contains(100700100));

    std::string variations;
    // These twelve variations, the part 500100 and the background 1604 make the 14 candidates
    // expected below.
    for (int k = 1; k <= 12; ++k)
        variations +=
            std::to_string(k) + "00700100,700100,top_100," + std::to_string(k) + ",FF0000,,,,,,0\n";
    ASSERT_TRUE(ColorVariationData::LoadData(variations));
    // PurchasedItems is not cleared, so 700100 is still owned; that does not take its variations
    // off the list.
    saveData->VariationColors.Clear();
    saveData->Cookie.SetValue(10000);
    BoutiqueCandidates many = Boutique();
    ASSERT_EQ(many.Candidates().size(), 14u);
    // The quote covers ten pieces at most: 10 * 50 = 500 now, and 4 * 50 = 200 once the purchase
    // has taken its ten off the list.
    EXPECT_EQ(BoutiqueSales::MultipleCookies(*saveData, many), 500);
    const auto pieces = BoutiqueSales::Multiple(*saveData, 1, many);
    EXPECT_EQ(pieces.size(), 10u);
    EXPECT_EQ(saveData->Cookie.Value(), 9500);
    EXPECT_EQ(many.Candidates().size(), 4u);
    EXPECT_EQ(BoutiqueSales::MultipleCookies(*saveData, many), 200);
    for (const auto& given : pieces)
        EXPECT_TRUE(BoutiqueCandidates::IsHeld(*saveData, given)) << given.id;
}

// Force turns down a list for one piece that is held or that is a package row. Accepted pieces are
// sold in order, one per single purchase, ahead of the picker.
TEST_F(StoreTest, ForcedPiecesComeFirstAndUnwinnableOnesAreRefused) {
    saveData->VariationColors.Add(200700100);
    saveData->Cookie.SetValue(1000);
    BoutiqueCandidates candidates = Boutique();
    std::string error;
    EXPECT_FALSE(candidates.Force({1604, 200700100}, error)) << "held already";
    EXPECT_NE(error.find("200700100"), std::string::npos);
    EXPECT_FALSE(candidates.Force({200008200}, error)) << "a package row";
    ASSERT_TRUE(candidates.Force({1604, 300700100}, error));
    EXPECT_EQ(BoutiqueSales::Single(*saveData, 1, candidates)->id, 1604);
    // The piece becomes held after Force accepted it, so the sale must check again. It falls back
    // to index 0, which is 500100.
    saveData->VariationColors.Add(300700100);
    // The second forced piece was won elsewhere: it is dropped and the pick is random.
    EXPECT_EQ(BoutiqueSales::Single(*saveData, 1, candidates)->id, 500100);
    EXPECT_TRUE(engine::Log::Contains("forced piece 300700100 is no longer to be won"));
}

// The second Take comes on the same date, so it must return false and leave the balance at 10.
// Both the cookies and the date have to reach the preference store.
TEST_F(StoreTest, FreeCookiesAreTakenOnceADay) {
    saveData->Cookie.SetValue(0);
    EXPECT_TRUE(StoreFreeCookies::Take(*saveData));
    EXPECT_FALSE(StoreFreeCookies::Take(*saveData));
    EXPECT_EQ(saveData->Cookie.Value(), 10);
    EXPECT_EQ(Prefs().GetInt("Cookie"), 10);
    EXPECT_TRUE(Prefs().HasKey(SaveData::LastStoreFreeCookieDateKey));
}

}  // namespace
