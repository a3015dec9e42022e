/*
 * Checks how markup becomes a flat list of styled runs, and how it is kept or removed instead. A
 * table pairs inputs with the runs wanted and one loop parses them with tags enabled; a second
 * test covers parsing with tags disabled and stripping to bare text.
 */
#include <gtest/gtest.h>

#include "engine/render/RichText.h"

using namespace engine;

namespace {

using TextRun = RichText::Run;

TEST(RichTextTest, TagsSplitTextIntoStyledRuns) {
    const Color red{1, 0, 0, 1};
    const Color green{0, 1, 0, 1};
    struct Case {
        const char* text;
        std::vector<TextRun> want;
    };
    // A run lists text, colour, size, bold and, where given, italic; empty braces mean no open tag
    // sets that value. Closing a nested tag brings back the outer value: red returns after green.
    const std::vector<Case> cases = {
        {"plain", {{"plain", {}, {}, false}}},
        {"a <color=#FF0000>red</color> b",
         {{"a ", {}, {}, false}, {"red", red, {}, false}, {" b", {}, {}, false}}},
        {"<size=20>big</size>", {{"big", {}, 20, false}}},
        {"<b>bold</b>!", {{"bold", {}, {}, true}, {"!", {}, {}, false}}},
        {"<color=#FF0000>r<color=#00FF00>g</color>r</color>",
         {{"r", red, {}, false}, {"g", green, {}, false}, {"r", red, {}, false}}},
        {"<b><size=10><color=#00FF00>x</color></size></b>", {{"x", green, 10, true}}},
        // Malformed or unknown tags stay as text; an unmatched closing tag too.
        {"<color=nope>x", {{"<color=nope>x", {}, {}, false}}},
        {"1 < 2 </b>", {{"1 < 2 </b>", {}, {}, false}}},
        {"<i>x</i> <b>y</i>", {{"x", {}, {}, false, true}, {" ", {}, {}, false},
                               {"y</i>", {}, {}, true}}},
        {"<b class>x</b>", {{"x", {}, {}, true}}},
        {"<x y>z</x>", {{"<x y>z</x>", {}, {}, false}}},
        {"<b=1>x", {{"<b=1>x", {}, {}, false}}},
        {"<size=0>x", {{"<size=0>x", {}, {}, false}}},
        {"", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        EXPECT_EQ(RichText::Parse(k.text, true), k.want);
    }
}

TEST(RichTextTest, PlainModeAndStripping) {
    // With false, the tags stay as characters of one unstyled run.
    EXPECT_EQ(RichText::Parse("<b>x</b>", false),
              (std::vector<TextRun>{{"<b>x</b>", {}, {}, false}}));
    EXPECT_EQ(RichText::Strip("Hi <color=#3B2F3A>there</color>, <b>you</b>"), "Hi there, you");
}

}  // namespace
