/*
 * Runs ScriptArgs through a table of word lists, each paired with a reader and the text it should
 * give. The readers hide the different result types behind one signature by turning what they read
 * into a string, so a single loop can check numbers, switches, colours, nodes and word counts
 * alike. A refused read is checked by its exact error message, which makes the wording part of
 * what the tests hold fixed. The small node tree built by the fixture serves the path and name
 * readers.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "automation/ScriptArgs.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace {

// Reads one kind of argument from the words given and writes what it read as text.
using Read = std::function<bool(ScriptArgs& in, std::string& value)>;

// One read: the words given, what reads them, and the value (or the error) it should give.
struct Case {
    std::vector<std::string> args;
    Read read;
    bool ok;
    // The value as text when `ok` is true, otherwise the whole error message.
    std::string expected;
};

std::string Rgba(const engine::Color& color) {
    // Eight hexadecimal digits and the terminating zero. The format pads with zeros, so a colour
    // with little red keeps its full width.
    char text[9];
    std::snprintf(text, sizeof text, "%08X", color.ToRgba32());
    return text;
}

// Takes a vector or a plain array, since the reference keeps the array's length. Floats come out
// with six decimals, as std::to_string writes them: -120 and 220.5 give "-120.000000 220.500000".
std::string Joined(const auto& values) {
    std::string text;
    for (const auto& v : values) text += (text.empty() ? "" : " ") + std::to_string(v);
    return text;
}

// Reads into 32 bits, so "99999999999" is refused like a word that is no number: the largest value
// that fits is 2147483647.
const Read Int = [](ScriptArgs& in, std::string& value) {
    int32_t out = 0;
    if (!in.ReadInt(0, out)) return false;
    value = std::to_string(out);
    return true;
};
// Shares the number format of Int but refuses anything below zero, with a message of its own.
const Read Id = [](ScriptArgs& in, std::string& value) {
    int32_t out = 0;
    if (!in.ReadId(0, out)) return false;
    value = std::to_string(out);
    return true;
};
// Starts at index 1, so the first word is skipped: "day 700070 1000070" gives two numbers, while
// "day" alone is an error because at least one is required.
const Read Ints = [](ScriptArgs& in, std::string& value) {
    std::vector<int32_t> out;
    if (!in.ReadInts(1, out)) return false;
    value = Joined(out);
    return true;
};
// Refuses "nan" and "inf" as well as "1e99", which is beyond the largest float of about 3.4e38.
const Read Float = [](ScriptArgs& in, std::string& value) {
    float out = 0;
    if (!in.ReadFloat(0, out)) return false;
    value = std::to_string(out);
    return true;
};
const Read TwoFloats = [](ScriptArgs& in, std::string& value) {
    // Left unset because it is read only after ReadFloats succeeds. Its length of two is what
    // makes "Entity_1 -120" fail with a missing number.
    float out[2];
    if (!in.ReadFloats(1, out)) return false;
    value = Joined(out);
    return true;
};
const Read Switch = [](ScriptArgs& in, std::string& value) {
    bool out = false;
    if (!in.ReadSwitch(0, out)) return false;
    value = out ? "on" : "off";
    return true;
};
// Gives the position in the list, so "moved" reads as 1. Upper and lower case differ: "Top" does
// not match "top".
const Read Choice = [](ScriptArgs& in, std::string& value) {
    size_t out = 0;
    if (!in.ReadChoice(0, {"top", "moved"}, out)) return false;
    value = std::to_string(out);
    return true;
};
// Six digits get full alpha, so "FF8000" reads as FF8000FF; with eight digits the last two are the
// alpha.
const Read Color = [](ScriptArgs& in, std::string& value) {
    engine::Color out;
    if (!in.ReadColor(0, out)) return false;
    value = Rgba(out);
    return true;
};
// The "(hidden)" mark records that a node was found although it is switched off.
const Read Path = [](ScriptArgs& in, std::string& value) {
    engine::Node* node = in.ReadPath(0);
    if (node) value = node->Name() + (node->ActiveSelf() ? "" : " (hidden)");
    return node != nullptr;
};
const Read NodeName = [](ScriptArgs& in, std::string& value) {
    engine::Node* node = in.ReadNodeName(0);
    if (node) value = node->Name() + (node->ActiveSelf() ? "" : " (hidden)");
    return node != nullptr;
};
const Read OneOrTwo = [](ScriptArgs& in, std::string& value) {
    // Set before the count is known, which does no harm: the loop looks at the value only when the
    // read is expected to succeed.
    value = "counted";
    return in.Count(1, 2, "act takes one or two words");
};
// Has a lower limit only, so three words pass and one fails.
const Read TwoOrMore = [](ScriptArgs& in, std::string& value) {
    value = "counted";
    return in.Count(2, ScriptArgs::NoLimit, "act takes two words or more");
};
// Passes just the command's name; the rest of "act takes no arguments" comes from None.
const Read Nothing = [](ScriptArgs& in, std::string& value) {
    value = "none";
    return in.None("act");
};

// Root
//   Panel
//     Button
//   Hidden (hidden)
class ScriptArgsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Starts from an empty world, so a lookup by name cannot find a node left by an earlier
        // test.
        engine::World::Reset();
        engine::Node* root = engine::Node::Create("Root", nullptr);
        // The inner call returns the new Panel, which becomes the parent of Button.
        engine::Node::Create("Button", engine::Node::Create("Panel", root));
        engine::Node::Create("Hidden", root)->SetActive(false);
    }
    void TearDown() override { engine::World::Reset(); }
};

TEST_F(ScriptArgsTest, EachKindReadsItsValuesAndNamesWhatIsWrong) {
    const Case cases[] = {
        // Whole numbers.
        {{"42"}, Int, true, "42"},
        {{"-7"}, Int, true, "-7"},
        {{"12x"}, Int, false, "'12x' is not a whole number"},
        {{"1.5"}, Int, false, "'1.5' is not a whole number"},
        {{""}, Int, false, "'' is not a whole number"},
        {{"99999999999"}, Int, false, "'99999999999' is not a whole number"},
        // Ids: whole numbers, not negative.
        {{"0"}, Id, true, "0"},
        {{"700030"}, Id, true, "700030"},
        {{"-1"}, Id, false, "'-1' is not an id (a whole number, 0 or more)"},
        {{"id7"}, Id, false, "'id7' is not an id (a whole number, 0 or more)"},
        // Every word from the second on.
        {{"day", "700070", "1000070"}, Ints, true, "700070 1000070"},
        {{"day"}, Ints, false, "a whole number is missing"},
        {{"day", "1", "x"}, Ints, false, "'x' is not a whole number"},
        // Finite numbers.
        {{"1.25"}, Float, true, "1.250000"},
        {{"-3"}, Float, true, "-3.000000"},
        {{"2,5"}, Float, false, "'2,5' is not a number"},
        {{"nan"}, Float, false, "'nan' is not a number"},
        {{"inf"}, Float, false, "'inf' is not a number"},
        {{"1e99"}, Float, false, "'1e99' is not a number"},
        {{"Entity_1", "-120", "220.5"}, TwoFloats, true, "-120.000000 220.500000"},
        {{"Entity_1", "-120"}, TwoFloats, false, "a number is missing"},
        {{"Entity_1", "-120", "y"}, TwoFloats, false, "'y' is not a number"},
        // Switches.
        {{"1"}, Switch, true, "on"},
        {{"0"}, Switch, true, "off"},
        {{"2"}, Switch, false, "'2' is not 0 or 1"},
        {{"yes"}, Switch, false, "'yes' is not 0 or 1"},
        // Choices, matched exactly.
        {{"moved"}, Choice, true, "1"},
        {{"Top"}, Choice, false, "'Top' is not one of top, moved"},
        // Colours: six or eight hexadecimal digits, "#" optional.
        {{"FF8000"}, Color, true, "FF8000FF"},
        {{"#1a2a6c"}, Color, true, "1A2A6CFF"},
        {{"11223344"}, Color, true, "11223344"},
        {{"FFF"}, Color, false, "'FFF' is not a colour as RRGGBB or RRGGBBAA"},
        {{"#12345"}, Color, false, "'#12345' is not a colour as RRGGBB or RRGGBBAA"},
        {{"GG0000"}, Color, false, "'GG0000' is not a colour as RRGGBB or RRGGBBAA"},
        {{"##FF8000"}, Color, false, "'##FF8000' is not a colour as RRGGBB or RRGGBBAA"},
        // Node paths and node names.
        {{"//Panel/Button"}, Path, true, "Button"},
        {{"Root/Panel"}, Path, true, "Panel"},
        {{"//Nope"}, Path, false, "no node at '//Nope'"},
        {{"Hidden"}, NodeName, true, "Hidden (hidden)"},
        {{"Nope"}, NodeName, false, "no node named 'Nope'"},
        // How many words.
        {{"a"}, OneOrTwo, true, "counted"},
        {{}, OneOrTwo, false, "act takes one or two words"},
        {{"a", "b", "c"}, OneOrTwo, false, "act takes one or two words"},
        {{"a", "b", "c"}, TwoOrMore, true, "counted"},
        {{"a"}, TwoOrMore, false, "act takes two words or more"},
        {{}, Nothing, true, "none"},
        {{"a"}, Nothing, false, "act takes no arguments"},
    };
    for (const Case& c : cases) {
        std::string joined;
        // Brackets keep the words apart in the failure trace and make an empty one visible:
        // {"day", "1", "x"} prints as [day][1][x], and {""} as [].
        for (const std::string& word : c.args) joined += "[" + word + "]";
        SCOPED_TRACE(joined);
        // A fresh error string for each case, declared before the ScriptArgs that reports into it,
        // so no message carries over to the next row.
        std::string error, value;
        ScriptArgs in(c.args, error);
        EXPECT_EQ(c.read(in, value), c.ok);
        EXPECT_EQ(c.ok ? value : error, c.expected);
        if (c.ok) EXPECT_EQ(error, "") << "a good value leaves the error empty";
    }
}

}  // namespace
