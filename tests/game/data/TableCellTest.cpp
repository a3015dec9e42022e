/*
 * Checks how the text of a single table cell becomes an int, a bool, a text, an enum number or a
 * short excerpt for messages. The readers for int, bool and enum return whether the cell was valid
 * and write the value through a reference, while the text reader accepts what it is given. Blanks
 * around a number or an enum name are ignored, but a text keeps them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/PartType.h"
#include "data/TableCell.h"

namespace {

// A cell and the int it reads as, or none when it is not an int cell.
struct IntCase {
    std::string cell;
    std::optional<int32_t> value;
};

// Blanks may surround the number and one sign may stand directly before the digits; anything else
// around or between them spoils the whole cell. 2147483647 still fits 32 bits, 2147483648 is
// refused and not wrapped.
TEST(TableCell, ReadsIntCells) {
    const std::vector<IntCase> cases = {
        {"0", 0},
        {"700210", 700210},
        {"-5", -5},
        {"+5", 5},
        {"  42 ", 42},
        {"\t7\t", 7},
        {"007", 7},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"--5", std::nullopt},
        {"1 2", std::nullopt},
        {"12a", std::nullopt},
        {"0x10", std::nullopt},
        {"1.5", std::nullopt},
        {"'5'", std::nullopt},
        {"+ 5", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("cell [" + c.cell + "]");
        // No case reads as 12345, so a value written during a failed read would show.
        int32_t value = 12345;
        const bool read = TableCell::ReadInt(c.cell, value);
        EXPECT_EQ(read, c.value.has_value());
        EXPECT_EQ(value, c.value.value_or(12345)) << "a failed read leaves the value alone";
    }
}

TEST(TableCell, BoolCellsAreIntCells) {
    bool value = false;
    EXPECT_TRUE(TableCell::ReadBool("2", value));
    EXPECT_TRUE(value);
    EXPECT_TRUE(TableCell::ReadBool("-1", value));
    EXPECT_TRUE(value);
    // The variable holds true from the call before, so false proves that the cell was read.
    EXPECT_TRUE(TableCell::ReadBool(" 0 ", value));
    EXPECT_FALSE(value);
    EXPECT_FALSE(TableCell::ReadBool("true", value));
    EXPECT_FALSE(TableCell::ReadBool("", value));
}

// Quotes go wherever they stand, not just as an outer pair, which is why the apostrophe in it's is
// lost as well.
TEST(TableCell, TextCellsLoseEveryQuoteAndKeepBlanks) {
    std::string value = "old";
    TableCell::ReadText("'Hello, world'", value);
    EXPECT_EQ(value, "Hello, world");
    TableCell::ReadText(" it's ", value);
    EXPECT_EQ(value, " its ");
    TableCell::ReadText("''", value);
    EXPECT_EQ(value, "");
}

// Numbers are accepted from 0 to 13, the number of Back; 14 and -1 are refused. Unlike in text
// cells quotes are not removed, so a quoted Top matches no name.
TEST(TableCell, EnumCellsTakeCaseSensitiveNamesOrMemberNumbers) {
    struct EnumCase {
        std::string cell;
        std::optional<int32_t> value;
    };
    const std::vector<EnumCase> cases = {
        {"Skin", 0},
        {"Back", 13},
        {"HairFront", 5},
        {" Top ", 7},
        {"7", 7},
        {"0", 0},
        {"13", 13},
        {"14", std::nullopt},
        {"-1", std::nullopt},
        {"top", std::nullopt},
        {"TOP", std::nullopt},
        {"", std::nullopt},
        {"'Top'", std::nullopt},
        {"Hair Front", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("cell [" + c.cell + "]");
        int32_t value = -99;
        EXPECT_EQ(TableCell::ReadEnum(c.cell, PartTypeNames, value), c.value.has_value());
        // After a failed read the value is not checked; only the return value counts.
        if (c.value) EXPECT_EQ(value, *c.value);
    }
}

TEST(TableCell, ExcerptShowsLineFeedsAndShortensLongCells) {
    // The line feed comes out as a backslash and an n, so an excerpt stays on one line of the log.
    EXPECT_EQ(TableCell::Excerpt("a\nb"), "a\\nb");
    const std::string excerpt = TableCell::Excerpt(std::string(500, 'x'));
    EXPECT_LT(excerpt.size(), 60u);
    EXPECT_EQ(excerpt.substr(excerpt.size() - 3), "...");
}

}  // namespace
