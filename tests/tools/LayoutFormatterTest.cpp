/*
 * Checks the layout formatter from two sides: a table of small inputs with their exact output, and
 * the .json files under the content folder's layouts, which must already equal their own formatted
 * text. Both tests rest on FormatText returning an optional string, which is none when the input
 * does not parse.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tools/src/FileBytes.h"
#include "tools/src/LayoutFormatter.h"

namespace {

using tools::LayoutFormatter;

TEST(LayoutFormatterTest, WritesShortPlainContainersOnOneLine) {
    // Ninety characters make the flat object of the third case too wide for one line, while the
    // short array inside it still fits.
    const std::string longName(90, 'x');
    struct Case {
        const char* what;
        std::string input;
        std::string expected;
    };
    const Case cases[] = {
        {"plain arrays and a flat object on one line, key order kept",
         R"({"name":"A","rect":{"pos":[0,-12.5],"anchorMin":[0,1]}})",
         "{\n  \"name\": \"A\",\n  \"rect\": {\"pos\": [0, -12.5], \"anchorMin\": [0, 1]}\n}\n"},
        {"an object holding objects breaks; empty containers stay short",
         R"({"components":[{"type":"Image"}],"children":[],"x":{}})",
         "{\n  \"components\": [\n    {\"type\": \"Image\"}\n  ],\n  \"children\": [],\n"
         "  \"x\": {}\n}\n"},
        {"a flat object too wide for one line breaks, its arrays stay whole",
         R"({"c":{"type":")" + longName + R"(","size":[1,2]}})",
         "{\n  \"c\": {\n    \"type\": \"" + longName + "\",\n    \"size\": [1, 2]\n  }\n}\n"},
        {"text keeps its characters and escapes", R"({"text":"캐릭터 \"저장\"\n"})",
         "{\"text\": \"캐릭터 \\\"저장\\\"\\n\"}\n"},
    };
    for (const Case& c : cases) {
        auto formatted = LayoutFormatter::FormatText(c.input);
        ASSERT_TRUE(formatted) << c.what;
        EXPECT_EQ(*formatted, c.expected) << c.what;
        // The style is a fixed point and never changes a value.
        EXPECT_EQ(LayoutFormatter::FormatText(*formatted), formatted) << c.what;
        EXPECT_EQ(nlohmann::json::parse(*formatted), nlohmann::json::parse(c.input)) << c.what;
    }
    // Input cut off inside an array gives none, not a partly formatted text.
    EXPECT_FALSE(LayoutFormatter::FormatText("{\"a\": [1,"));
}

TEST(LayoutFormatterTest, ShippedLayoutsAreInTheStyle) {
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             std::filesystem::path(MIMBREL_CONTENT_SOURCE_DIR) / "layouts")) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        auto text = tools::FileBytes::Read(entry.path());
        ASSERT_TRUE(text) << entry.path();
        // Both sides are optionals, so a layout that does not parse fails here as well: none
        // differs from the text read.
        EXPECT_EQ(LayoutFormatter::FormatText(*text), text)
            << entry.path() << " is not in the layout style; run scripts/format-layouts";
    }
    // Without this count, a folder holding no .json file would let the test pass with nothing
    // compared.
    EXPECT_GT(files, 0u);
}

}  // namespace
