/*
 * Checks how a table text is cut into numbered lines and each line into cells. A reader is
 * advanced with Next, and LineNumber and Cells then describe the current line until the following
 * call. The tests first compare fixed texts with the expected cells, then check how long the cells
 * of a line stay valid, and last compare the splitting with a regular expression over every short
 * line of three characters.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "data/TableReader.h"

namespace {

// One line as the reader returns it.
struct ReadLine {
    // Counts from 1 and includes skipped empty lines, so it matches the line an editor shows.
    int number;
    // Strings of their own, because the reader's cells do not outlast the next call of Next.
    std::vector<std::string> cells;
};

// A table text and the lines the reader must return for it.
struct ReaderCase {
    const char* name;
    // A view with a length, so the text with a NUL byte is passed whole and not cut at that byte.
    std::string_view text;
    std::vector<ReadLine> lines;
};

// Copies the cells of each line before Next moves on and makes them invalid.
std::vector<ReadLine> ReadAll(std::string_view text) {
    std::vector<ReadLine> lines;
    TableReader reader(text);
    while (reader.Next())
        lines.push_back({reader.LineNumber(), {reader.Cells().begin(), reader.Cells().end()}});
    return lines;
}

TEST(TableReader, SplitsLinesAndCellsAsTheTableFormatSays) {
    using namespace std::string_view_literals;
    // A comma splits when an even number of quotes follows it in the line. In "it's,'x,y',z" the
    // three commas are followed by 2, 1 and 0 quotes, so the first and third split. In "a,'b,c"
    // they are followed by 1 and 0, so only the second does.
    const std::vector<ReaderCase> cases = {
        {"empty text", "", {}},
        {"only line feeds", "\n\n\n", {}},
        {"first line is a record, no header", "1,a\n2,b", {{1, {"1", "a"}}, {2, {"2", "b"}}}},
        {"trailing line feed gives a skipped empty line", "1,a\n", {{1, {"1", "a"}}}},
        {"empty lines in the middle are skipped but counted",
         "1,a\n\n\n2,b\n",
         {{1, {"1", "a"}}, {4, {"2", "b"}}}},
        {"CR LF loads like LF", "1,a\r\n2,b\r\n", {{1, {"1", "a"}}, {2, {"2", "b"}}}},
        {"carriage returns anywhere are dropped", "1,\ra\rb", {{1, {"1", "ab"}}}},
        {"a line of only a carriage return is not skipped",
         "1\n\r\n2",
         {{1, {"1"}}, {2, {""}}, {3, {"2"}}}},
        {"blanks are kept", " 1 , a b ", {{1, {" 1 ", " a b "}}}},
        {"empty cells are kept, trailing too", ",,x,", {{1, {"", "", "x", ""}}}},
        {"comma inside quotes does not split",
         "1,'Hello, world',x",
         {{1, {"1", "'Hello, world'", "x"}}}},
        {"two quoted stretches", "'a,b','c,d'", {{1, {"'a,b'", "'c,d'"}}}},
        {"odd quote count: a lone quote shifts the pairing",
         "it's,'x,y',z",
         {{1, {"it's", "'x,y'", "z"}}}},
        {"odd quote count: commas after the last quote still split",
         "a,'b,c",
         {{1, {"a,'b", "c"}}}},
        {"backslash n becomes a line feed", "1,two\\nlines", {{1, {"1", "two\nlines"}}}},
        {"backslash n does not start a new line", "1,a\\n2,b", {{1, {"1", "a\n2", "b"}}}},
        {"a lone backslash stays", "a\\b,c\\", {{1, {"a\\b", "c\\"}}}},
        {"double backslash before n", "a\\\\n", {{1, {"a\\\n"}}}},
        {"backslash CR n stays backslash n after CR removal", "a\\\rn", {{1, {"a\\n"}}}},
        {"escaped line feed inside quotes", "'a\\nb,c',d", {{1, {"'a\nb,c'", "d"}}}},
        {"NUL bytes are ordinary characters", "a\0b,c"sv, {{1, {std::string("a\0b", 3), "c"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = ReadAll(c.text);
        // Fatal, since the loop below indexes both lists with one counter.
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].number, c.lines[i].number) << "line " << i;
            EXPECT_EQ(lines[i].cells, c.lines[i].cells) << "line " << i;
        }
    }
}

TEST(TableReader, EscapedLineKeepsItsCellsUntilTheNextLine) {
    // The cells of an unescaped line live in the reader's buffer; the next unescaped line
    // must not be read before the caller is done with the current one.
    TableReader reader("a\\nb,c\nd,e\\nf");
    ASSERT_TRUE(reader.Next());
    // Has to be copied before the second Next, which fills the same buffer with the next unescaped
    // line.
    const std::vector<std::string> first(reader.Cells().begin(), reader.Cells().end());
    EXPECT_EQ(first, (std::vector<std::string>{"a\nb", "c"}));
    ASSERT_TRUE(reader.Next());
    const std::vector<std::string> second(reader.Cells().begin(), reader.Cells().end());
    EXPECT_EQ(second, (std::vector<std::string>{"d", "e\nf"}));
    EXPECT_FALSE(reader.Next());
    // Asking again after the end must still give false and not start over.
    EXPECT_FALSE(reader.Next());
}

TEST(TableReader, SplitsExactlyWhereTheLookaheadPatternDoes) {
    // Every line of up to 8 characters over comma, quote and a letter, split by the reader and
    // by the pattern the format is defined with.
    const std::regex separator(",(?=(?:[^']*'[^']*')*[^']*$)");
    const std::string alphabet = ",'a";
    std::vector<std::string> lines = {""};
    for (size_t length = 1; length <= 8; ++length) {
        std::vector<std::string> longer;
        // Only lines of the previous length are extended, by each of the 3 characters, which gives
        // 3 + 9 + ... + 6561 = 9840 lines. They are gathered in a second list because growing the
        // list being walked would invalidate the loop.
        for (const auto& line : lines)
            if (line.size() == length - 1)
                for (const char c : alphabet) longer.push_back(line + c);
        lines.insert(lines.end(), longer.begin(), longer.end());
    }
    for (const auto& line : lines) {
        // The reader skips empty lines, so Next would return false here.
        if (line.empty()) continue;
        std::vector<std::string> expected;
        size_t cellStart = 0;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), separator);
             it != std::sregex_iterator(); ++it) {
            const auto position = static_cast<size_t>(it->position());
            expected.push_back(line.substr(cellStart, position - cellStart));
            // The lookahead consumes nothing, so a match is the comma alone and the next cell
            // starts one character later.
            cellStart = position + 1;
        }
        expected.push_back(line.substr(cellStart));
        TableReader reader(line);
        ASSERT_TRUE(reader.Next());
        const std::vector<std::string> cells(reader.Cells().begin(), reader.Cells().end());
        // Stops at the first difference, as one wrong rule could fail thousands of lines.
        ASSERT_EQ(cells, expected) << "line [" << line << "]";
    }
}

}  // namespace
