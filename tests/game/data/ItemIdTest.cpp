/*
 * Checks the arithmetic that packs a variation number and a part id into one 32-bit item id, and
 * the kind an id is given from it. The first two tests take ids apart and build them again without
 * loading a table. The last test must load background rows before it asks for kinds, because a row
 * with that id outranks the arithmetic. The rows live in static state, which the test leaves
 * filled.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "data/BackgroundData.h"
#include "data/ItemId.h"
#include "engine/core/Log.h"

namespace {

// An item id and what the arithmetic rules say about it.
struct IdCase {
    int32_t id;
    bool isColorVariation;
    // 0 when the id is no variation.
    int32_t variationNumber;
    // Equals the id itself when it is no variation, so callers may ask for the part of a plain
    // part id too.
    int32_t partId;
};

// Above the bound of 100000000 the quotient is the variation number and the remainder the part id:
// 1400800580 gives 14 and 800580. Zero and negative ids stay below the bound and come back
// unchanged with number 0.
TEST(ItemId, ColorVariationRangeStartsAboveTheBound) {
    const std::vector<IdCase> cases = {
        {100800150, true, 1, 800150},
        {200800150, true, 2, 800150},
        {1400800580, true, 14, 800580},
        {100100010, true, 1, 100010},
        {300900060, true, 3, 900060},
        {100000001, true, 1, 1},
        {100000000, false, 0, 100000000},  // the bound itself is not a variation id
        {99999999, false, 0, 99999999},
        {800150, false, 0, 800150},
        {30500040, false, 0, 30500040},
        {0, false, 0, 0},
        {-5, false, 0, -5},
        {INT32_MAX, true, 21, 47483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ItemId::IsColorVariation(c.id), c.isColorVariation);
        EXPECT_EQ(ItemId::VariationNumber(c.id), c.variationNumber);
        EXPECT_EQ(ItemId::PartIdOf(c.id), c.partId);
    }
    // Compiles only while IsColorVariation can be evaluated at compile time.
    static_assert(ItemId::IsColorVariation(GameConst::ColorVariationItemIndexStart + 1));
    static_assert(!ItemId::IsColorVariation(GameConst::ColorVariationItemIndexStart));
}

TEST(ItemId, ColorVariationIdIsNumberTimesBoundPlusPart) {
    EXPECT_EQ(ItemId::ColorVariationId(800150, 1), 100800150);
    EXPECT_EQ(ItemId::ColorVariationId(800150, 2), 200800150);
    EXPECT_EQ(ItemId::ColorVariationId(800580, 14), 1400800580);
    // 21 x 100000000 + 47483647 is exactly INT32_MAX, so 21 is the highest number possible and
    // this the highest part it can carry.
    EXPECT_EQ(ItemId::ColorVariationId(47483647, 21), INT32_MAX);
    EXPECT_EQ(ItemId::ColorVariationId(47483648, 21), std::nullopt) << "beyond 32 bits";
    EXPECT_EQ(ItemId::ColorVariationId(800150, 22), std::nullopt) << "beyond 32 bits";
    EXPECT_EQ(ItemId::ColorVariationId(800150, 0), std::nullopt);
    EXPECT_EQ(ItemId::ColorVariationId(-1, 1), std::nullopt);
    EXPECT_EQ(ItemId::ColorVariationId(100000000, 1), std::nullopt);
    EXPECT_EQ(ItemId::ColorVariationId(0, 1), std::nullopt) << "would be the bound itself";
    // Round trip: the id built from part and number must split into the same two values.
    for (int32_t number = 1; number <= 16; ++number) {
        const auto id = ItemId::ColorVariationId(700210, number);
        ASSERT_TRUE(id.has_value());
        EXPECT_TRUE(ItemId::IsColorVariation(*id));
        EXPECT_EQ(ItemId::VariationNumber(*id), number);
        EXPECT_EQ(ItemId::PartIdOf(*id), 700210);
    }
}

TEST(ItemId, KindOfAsksTheBackgroundTableFirst) {
    engine::Log::SetConsole(false);
    // By arithmetic alone 200006702 would be variation 2 of part 6702 and 100006500 variation 1 of
    // part 6500; their rows here make them backgrounds. The neighbour 200006703 has no row and so
    // falls back to the arithmetic.
    ASSERT_TRUE(
        BackgroundData::LoadData("0,i,bg_000,BackgroundImage,0,0,0,0\n"
                                 "1602,i,bg_009,BackgroundImage,0,0,0,0\n"
                                 "200006702,i,obj_067_02,Object,0,0,0,0\n"
                                 "100006500,i,letter_A,Alphabet,0,0,0,0\n"));
    engine::Log::SetConsole(true);
    EXPECT_EQ(ItemId::KindOf(0), ItemId::Kind::Background);
    EXPECT_EQ(ItemId::KindOf(1602), ItemId::Kind::Background);
    EXPECT_EQ(ItemId::KindOf(200006702), ItemId::Kind::Background)
        << "background object ids lie above the bound";
    EXPECT_EQ(ItemId::KindOf(100006500), ItemId::Kind::Background);
    EXPECT_EQ(ItemId::KindOf(200006703), ItemId::Kind::ColorVariation);
    EXPECT_EQ(ItemId::KindOf(100800150), ItemId::Kind::ColorVariation);
    EXPECT_EQ(ItemId::KindOf(100000000), ItemId::Kind::Part);
    EXPECT_EQ(ItemId::KindOf(800150), ItemId::Kind::Part);
    EXPECT_EQ(ItemId::KindOf(1603), ItemId::Kind::Part) << "unknown small ids count as parts";
}

}  // namespace
