#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "friendship/TextTyping.h"

namespace {

// Every text shown, step by step, until the line is finished.
std::vector<std::string> Steps(const std::string& line, int32_t count) {
    TextTyping typing(line, count);
    std::vector<std::string> shown;
    while (!typing.Finished() && shown.size() < 1000) shown.push_back(typing.Step());
    return shown;
}

TEST(TextTypingTest, StepsKeepTagsWholeAndClosed) {
    struct Case {
        const char* line;
        int32_t count;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"a<b>cd</b>e",
         1,
         {"a", "a<b></b>", "a<b>c</b>", "a<b>cd</b>", "a<b>cd</b>", "a<b>cd</b>e"}},
        {"a<b>cd</b>e", 2, {"a<b></b>", "a<b>cd</b>", "a<b>cd</b>e"}},
        // A value after "=" or words after a blank are not part of the closing tag.
        {"<color=#f00>x</color>",
         1,
         {"<color=#f00></color>", "<color=#f00>x</color>", "<color=#f00>x</color>"}},
        {"<b class>x</b>", 1, {"<b class></b>", "<b class>x</b>", "<b class>x</b>"}},
        // Nested tags close in reverse order; a tag closed out of order closes its own kind.
        {"<b><i>x</i></b>", 3, {"<b><i>x</i></b>", "<b><i>x</i></b>"}},
        {"<b><i>x</b>y", 3, {"<b><i>x</i></b>", "<b><i>x</b>y</i>"}},
        // A "<" with no ">" after it, and bracketed text that is no tag, are plain characters.
        {"<3 you", 2, {"<3", "<3 y", "<3 you"}},
        {"<x>y", 1, {"<", "<x", "<x>", "<x>y"}},
        // A "<" typed as text goes after the closing tags until its ">" comes.
        {"<b>x<i y",
         1,
         {"<b></b>", "<b>x</b>", "<b>x</b><", "<b>x</b><i", "<b>x</b><i ", "<b>x</b><i y"}},
        {"<i>a<b c<d", 9, {"<i>a</i><b c<d"}},
        {"<b>x<y>", 1, {"<b></b>", "<b>x</b>", "<b>x</b><", "<b>x</b><y", "<b>x<y></b>"}},
        // A closing tag with nothing open is shown as it is, in one step.
        {"a</b>b", 1, {"a", "a</b>", "a</b>b"}},
        // Characters are whole UTF-8 sequences.
        {"가<b>나</b>", 1, {"가", "가<b></b>", "가<b>나</b>", "가<b>나</b>"}},
        // A count below 1 still advances one character per step.
        {"ab", 0, {"a", "ab"}},
        {"ab", -4, {"a", "ab"}},
        {"", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " by " + std::to_string(c.count));
        EXPECT_EQ(Steps(c.line, c.count), c.steps);
    }
}

TEST(TextTypingTest, AnEmptyLineIsFinishedAtOnce) {
    TextTyping typing("", 1);
    EXPECT_TRUE(typing.Finished());
    EXPECT_EQ(typing.Shown(), "");
}

}  // namespace
