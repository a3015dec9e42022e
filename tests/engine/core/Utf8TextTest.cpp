/*
 * Checks two sides of Utf8Text: finding, dropping or replacing bytes that are not valid UTF-8, and
 * counting or cutting text by the characters a reader sees instead of by bytes or code points. A
 * table of broken sequences drives the first test, and the cluster constants further down drive
 * the second, joined between plain letters.
 */
#include "engine/core/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Utf8Text;

namespace {

// Sequences that are not UTF-8, each between two letters.
const struct {
    const char* name;
    std::string bytes;
} IllFormed[] = {
    {"overlong slash", "\xC0\xAF"},
    {"overlong three-byte", "\xE0\x80\xAF"},
    {"surrogate", "\xED\xA0\x80"},
    {"past U+10FFFF", "\xF4\x90\x80\x80"},
    {"lone continuation", "\x80"},
    {"cut sequence", "\xE2\x82"},
    {"byte never used", "\xFF"},
};

TEST(Utf8TextTest, IllFormedSequencesAreFoundDroppedOrReplaced) {
    for (const auto& c : IllFormed) {
        SCOPED_TRACE(c.name);
        const std::string text = "a" + c.bytes + "b";
        EXPECT_FALSE(Utf8Text::IsValid(text));
        size_t dropped = 0;
        EXPECT_EQ(Utf8Text::WithoutInvalid(text, &dropped), "ab");
        // The count is in bytes, not in sequences: the overlong slash adds 2, the surrogate 3.
        EXPECT_EQ(dropped, c.bytes.size());
        const std::string replaced = Utf8Text::WithReplacement(text);
        EXPECT_TRUE(Utf8Text::IsValid(replaced));
        // One U+FFFD per sequence and one per byte both pass. The literal is split before b
        // because the hex escape would otherwise take the letter as a further digit.
        EXPECT_TRUE(replaced.starts_with("a\xEF\xBF\xBD") && replaced.ends_with("\xEF\xBF\xBD" "b"))
            << replaced;
    }
    // U+D7FF is the last code point before the surrogates and U+10FFFF the last of all.
    for (const std::string good : {"", "plain", "\xED\x9F\xBF", "\xF4\x8F\xBF\xBF", "\xC3\xA9"}) {
        EXPECT_TRUE(Utf8Text::IsValid(good)) << good;
        EXPECT_EQ(Utf8Text::WithReplacement(good), good);
    }
}

// Characters a reader sees as one, each several code points.
const std::string Family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
// Two regional indicators, which pair up into one flag.
const std::string Flag = "\xF0\x9F\x87\xB0\xF0\x9F\x87\xB7";
const std::string Combining = "e\xCC\x81\xCC\xA3";
// 한 written with conjoining jamo.
const std::string Jamo = "\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB";

TEST(Utf8TextTest, CharactersAreGraphemeClustersAndCutsKeepThemWhole) {
    const std::string text = "a" + Family + Flag + Combining + Jamo + "z";
    EXPECT_EQ(Utf8Text::Characters(text),
              (std::vector<std::string>{"a", Family, Flag, Combining, Jamo, "z"}));
    EXPECT_EQ(Utf8Text::CharacterCount(text), 6u);
    const struct {
        size_t limit;
        std::string expected;
    } cuts[] = {
        {0, ""},
        {1, "a"},
        {2, "a" + Family},
        {3, "a" + Family + Flag},
        {4, "a" + Family + Flag + Combining},
        {5, "a" + Family + Flag + Combining + Jamo},
        {6, text},
        {100, text},
    };
    // A limit of 2 keeps the letter and the whole 18 bytes of Family.
    for (const auto& c : cuts) EXPECT_EQ(Utf8Text::CutToCharacters(text, c.limit), c.expected) << c.limit;
}

}  // namespace
