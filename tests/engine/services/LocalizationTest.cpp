/*
 * Checks CSV parsing in CsvReader and, in Localization, phrase lookup, tokens, language choice,
 * change events and font paths. CsvReader returns good records and errors separately, each with
 * its line number, so one broken line does not cost the rest of the table; Localization logs such
 * lines and skips them. The fixture loads one table with English, Korean and Russian columns
 * before each of its tests. Language tests that depend on the environment set it through
 * ScopedEnv, which restores it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>

#include "engine/core/Log.h"
#include "engine/services/CsvReader.h"
#include "engine/services/Localization.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

TEST(CsvReaderTest, ReadsQuotedCellsAndReportsBrokenRecords) {
    // One input with its expected result. Line numbers start at 1 and name the line on which a
    // record begins; a skipped record appears in errorLines only.
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::vector<std::string>> cells;
        std::vector<int> recordLines;
        std::vector<int> errorLines;
    };
    const std::vector<Case> cases = {
        {"plain", "a,b,c\n1,2,3", {{"a", "b", "c"}, {"1", "2", "3"}}, {1, 2}, {}},
        {"quoted comma and doubled quote",
         "k,\"Hello, \"\"you\"\"\",x\n",
         {{"k", "Hello, \"you\"", "x"}},
         {1},
         {}},
        {"line break inside quotes counts lines",
         "k,\"one\r\ntwo\"\nnext,row\n",
         {{"k", "one\ntwo"}, {"next", "row"}},
         {1, 3},
         {}},
        {"CRLF, CR, empty lines and byte-order mark",
         "\xEF\xBB\xBF"
         "a,b\r\n\r\n\nc,d\re,\n",
         {{"a", "b"}, {"c", "d"}, {"e", ""}},
         {1, 4, 5},
         {}},
        {"quote inside an unquoted cell is ordinary",
         "it's,5 \"inch\"\n",
         {{"it's", "5 \"inch\""}},
         {1},
         {}},
        {"text after a closing quote skips that line only",
         "a,\"b\"x,c\nd,e\n",
         {{"d", "e"}},
         {2},
         {1}},
        {"unclosed quote skips its first line and reads on",
         "a,b\nk,\"never closed\nlater,row\n",
         {{"a", "b"}, {"later", "row"}},
         {1, 3},
         {2}},
        {"empty cells", ",,\n", {{"", "", ""}}, {1}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = CsvReader::Read(c.text);
        std::vector<std::vector<std::string>> cells;
        std::vector<int> lines, errorLines;
        // Split into separate lists so that a failure shows whether the cells or the line numbers
        // are wrong.
        for (const auto& record : result.records) {
            cells.push_back(record.cells);
            lines.push_back(record.line);
        }
        for (const auto& error : result.errors) errorLines.push_back(error.line);
        EXPECT_EQ(cells, c.cells);
        EXPECT_EQ(lines, c.recordLines);
        EXPECT_EQ(errorLines, c.errorLines);
    }
}

TEST(CsvReaderTest, SingleQuoteModeForDataTables) {
    // With ' as the quote, the comma inside quotes belongs to the cell and a doubled quote stands
    // for one, so 'it''s' gives it's.
    auto result = CsvReader::Read("1,'a, b','it''s'\n", '\'');
    ASSERT_EQ(result.records.size(), 1u);
    EXPECT_EQ(result.records[0].cells, (std::vector<std::string>{"1", "a, b", "it's"}));
}

// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        // Copied before the change, because setenv may overwrite the text that getenv points to.
        if (const char* old = getenv(name)) previous = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        // A variable that was unset before is cleared again and not left as empty text.
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

  private:
    const char* name;
    std::optional<std::string> previous;
};

// Text/Quote covers doubled quotes and a line break inside a cell, and Text/EnglishOnly has empty
// Korean and Russian cells for the tests of missing phrases.
const char* Table =
    "Key,English,Korean,Russian\n"
    "Text/GotIt,Got it!,획득!,Получено!\n"
    "Text/ConfirmGetItem,\"Buy it for {RequireValue} cookies?\",\"{RequireValue} 쿠키로 "
    "구매할까요?\",\"Купить за {RequireValue}?\"\n"
    "Text/Quote,\"She said \"\"hi, there\"\"\nand left\",말,сказала\n"
    "Text/EnglishOnly,Only English,,\n";

class LocalizationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetConsole(false);
        Log::Clear();
        // A fatal failure here keeps the test body from running on an empty table.
        ASSERT_TRUE(localization.Load(Table));
    }
    void TearDown() override { Log::SetConsole(true); }

    Localization localization;
};

TEST_F(LocalizationTest, PhrasesPerLanguageWithQuotedCells) {
    EXPECT_EQ(localization.CurrentLanguage(), "English");
    EXPECT_EQ(localization.GetPhrase("Text/GotIt"), "Got it!");
    EXPECT_EQ(localization.GetPhrase("Text/Quote"), "She said \"hi, there\"\nand left");
    ASSERT_TRUE(localization.SetLanguage("Korean"));
    EXPECT_EQ(localization.GetPhrase("Text/GotIt"), "획득!");
    // Names match without regard to case, but CurrentLanguage() gives the spelling of the table's
    // header.
    ASSERT_TRUE(localization.SetLanguage("russian"));
    EXPECT_EQ(localization.CurrentLanguage(), "Russian");
    EXPECT_EQ(localization.GetPhrase("Text/GotIt"), "Получено!");
    // An unknown language is refused and logged, and the current one stays.
    EXPECT_FALSE(localization.SetLanguage("Klingon"));
    EXPECT_EQ(localization.CurrentLanguage(), "Russian");
    EXPECT_TRUE(Log::Contains("unknown language \"Klingon\""));
}

TEST_F(LocalizationTest, TokensAreReplacedInBraces) {
    localization.SetToken("RequireValue", "30");
    EXPECT_EQ(localization.GetPhrase("Text/ConfirmGetItem"), "Buy it for 30 cookies?");
    // Replaced text is not searched again. The value contains its own token, so repeated replacing
    // would never end; one pass gives {RequireValue}0.
    localization.SetToken("RequireValue", "{RequireValue}0");
    EXPECT_EQ(localization.GetPhrase("Text/ConfirmGetItem"), "Buy it for {RequireValue}0 cookies?");
    localization.ClearTokens();
    // A token without a value stays in the phrase with its braces.
    EXPECT_EQ(localization.GetPhrase("Text/ConfirmGetItem"), "Buy it for {RequireValue} cookies?");
    localization.SetLanguage("Korean");
    localization.SetToken("RequireValue", "500");
    EXPECT_EQ(localization.GetPhrase("Text/ConfirmGetItem"), "500 쿠키로 구매할까요?");
}

TEST_F(LocalizationTest, MissingPhraseGivesTheKeyAndWarnsOncePerKey) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(localization.GetPhrase("Text/Nope"), "Text/Nope");
    EXPECT_EQ(Log::Count("\"Text/Nope\""), 1);
    // An empty cell is no phrase either.
    localization.SetLanguage("Korean");
    EXPECT_EQ(localization.GetPhrase("Text/EnglishOnly"), "Text/EnglishOnly");
    EXPECT_EQ(localization.GetPhrase("Text/EnglishOnly"), "Text/EnglishOnly");
    EXPECT_EQ(Log::Count("\"Text/EnglishOnly\""), 1);
    // Switching back and forth does not repeat the warnings.
    localization.SetLanguage("English");
    // The record of keys already warned about outlives a change of language, so the counts below
    // stay at 1.
    localization.GetPhrase("Text/Nope");
    localization.SetLanguage("Korean");
    localization.GetPhrase("Text/EnglishOnly");
    EXPECT_EQ(Log::Count("\"Text/Nope\""), 1);
    EXPECT_EQ(Log::Count("\"Text/EnglishOnly\""), 1);
    // HasPhrase() answers for the current language, Korean at this point, although the key has
    // English text.
    EXPECT_FALSE(localization.HasPhrase("Text/EnglishOnly"));
}

TEST_F(LocalizationTest, BrokenLinesAreLoggedWithLineNumberAndSkipped) {
    Log::Clear();
    ASSERT_TRUE(
        localization.Load("Key,English,Korean,Russian\n"
                          "A,a,ㅏ,а\n"
                          "Short,only two\n"
                          "B,\"b\"junk,ㅂ,б\n"
                          ",no key,x,y\n"
                          "C,\"never closed,ㅊ,ц\n"
                          "D,d,ㄷ,д\n"));
    EXPECT_TRUE(Log::Contains("line 3:"));
    EXPECT_TRUE(Log::Contains("line 4:"));
    EXPECT_TRUE(Log::Contains("line 5:"));
    EXPECT_TRUE(Log::Contains("line 6:"));
    EXPECT_EQ(localization.GetPhrase("A"), "a");
    EXPECT_EQ(localization.GetPhrase("D"), "d");
    EXPECT_FALSE(localization.HasPhrase("Short"));
    EXPECT_FALSE(localization.HasPhrase("B"));
    EXPECT_FALSE(localization.HasPhrase("C"));
}

TEST_F(LocalizationTest, TableWithoutHeaderIsRefusedAndTheOldOneKept) {
    // An ordinary row stands where the header should be, so the load is refused; the phrase
    // checked last comes from the table loaded in SetUp.
    EXPECT_FALSE(localization.Load("Text/GotIt,Other,x,y\n"));
    EXPECT_FALSE(localization.Load(""));
    EXPECT_EQ(localization.GetPhrase("Text/GotIt"), "Got it!");
}

TEST_F(LocalizationTest, DeviceLanguageFromOverrideElseEnvironment) {
    // A null pointer means that the variable is unset, while empty text sets it to an empty value.
    struct Case {
        const char* overrideName;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    // The order is override, LC_ALL, LC_MESSAGES, LANG. The row with two empty values gives
    // Russian from LANG, so empty counts as unset. A locale such as ko_KR.UTF-8 is matched by its
    // language part, one without a column gives English, and an override may be a language name or
    // a code.
    const std::vector<Case> cases = {
        {"", nullptr, nullptr, "ko_KR.UTF-8", "Korean"},
        {"", nullptr, nullptr, "ru_RU.UTF-8", "Russian"},
        {"", nullptr, nullptr, "de_DE.UTF-8", "English"},
        {"", nullptr, nullptr, "C.UTF-8", "English"},
        {"", nullptr, nullptr, nullptr, "English"},
        {"", "ru_RU", nullptr, "ko_KR", "Russian"},
        {"", nullptr, "ko", "ru_RU", "Korean"},
        {"", "", "", "ru", "Russian"},
        {"Korean", "ru_RU", nullptr, "ru_RU", "Korean"},
        {"ru", nullptr, nullptr, "ko_KR", "Russian"},
        {"English", nullptr, nullptr, "ko_KR", "English"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("override '") + c.overrideName + "' LANG " +
                     (c.lang ? c.lang : "unset"));
        // These live for one pass of the loop, so no row sees the variables of the row before.
        ScopedEnv lcAll("LC_ALL", c.lcAll), lcMessages("LC_MESSAGES", c.lcMessages),
            lang("LANG", c.lang);
        // Set for every row, even when empty, because the override of the previous row would
        // otherwise stay.
        localization.SetDeviceLanguageOverride(c.overrideName);
        EXPECT_EQ(localization.DeviceLanguage(), c.expected);
        // An empty name selects the device language.
        localization.SetLanguage("");
        EXPECT_EQ(localization.CurrentLanguage(), c.expected);
    }
}

TEST_F(LocalizationTest, ChangeEventOnRealChangesUntilUnsubscribed) {
    std::vector<std::string> seen;
    int token = localization.SubscribeLanguageChanged(
        [&](const std::string& language) { seen.push_back(language); });
    localization.SetLanguage("Korean");
    localization.SetLanguage("Korean");
    localization.SetLanguage("ko_KR");
    localization.Load(Table);
    localization.SetLanguage("English");
    localization.UnsubscribeLanguageChanged(token);
    localization.SetLanguage("Russian");
    // Five calls come before the unsubscribe, yet three events are expected: choosing the language
    // already in use is no change, while loading a table sends the event with the language
    // unchanged, since its texts may differ.
    EXPECT_EQ(seen, (std::vector<std::string>{"Korean", "Korean", "English"}));
}

TEST_F(LocalizationTest, ListenerMayUnsubscribeAnotherDuringTheEvent) {
    int second = 0;
    int calls = 0;
    // Captures second by reference, because its token is known only after the next subscription.
    localization.SubscribeLanguageChanged([&](const std::string&) {
        ++calls;
        localization.UnsubscribeLanguageChanged(second);
    });
    second = localization.SubscribeLanguageChanged([&](const std::string&) { ++calls; });
    localization.SetLanguage("Korean");
    // Listeners run in the order they subscribed. The first removes the second during the event,
    // so the second must be skipped although it was subscribed when the event began.
    EXPECT_EQ(calls, 1);
}

TEST_F(LocalizationTest, FontPerLanguageWithLoggedFallback) {
    TempFolder fonts;
    // The content is no real font, so these checks depend on which files exist and not on loading
    // them.
    const auto touch = [&](const char* relative) {
        std::filesystem::create_directories((fonts.Path() / relative).parent_path());
        std::ofstream(fonts.Path() / relative) << "font";
    };
    // The regular Korean font, the Russian font and the bold fallback are left out on purpose.
    touch("quicksand/Quicksand-Medium.ttf");
    touch("quicksand/Quicksand-Bold.ttf");
    touch("nanum/NanumSquareRoundB.ttf");
    touch("dejavu/DejaVuSans.ttf");
    localization.SetFontFolder(fonts.Path());
    EXPECT_EQ(localization.FontPathFor("English"), fonts.Path() / "quicksand/Quicksand-Medium.ttf");
    EXPECT_EQ(localization.FontPathFor("English", true),
              fonts.Path() / "quicksand/Quicksand-Bold.ttf");
    EXPECT_EQ(localization.FontPathFor("Korean", true),
              fonts.Path() / "nanum/NanumSquareRoundB.ttf");
    Log::Clear();
    // The regular Korean font is missing, so the fallback is given. Asking twice must log it once.
    EXPECT_EQ(localization.FontPathFor("Korean"), fonts.Path() / "dejavu/DejaVuSans.ttf");
    EXPECT_EQ(localization.FontPathFor("Korean"), fonts.Path() / "dejavu/DejaVuSans.ttf");
    EXPECT_EQ(Log::Count("NanumSquareRoundR.ttf is missing"), 1);
    // Neither the Russian font nor the bold fallback is there.
    EXPECT_EQ(localization.FontPathFor("Russian", true), std::filesystem::path());
    EXPECT_TRUE(Log::Contains("NotoSans-Bold.ttf and the fallback"));
}

}  // namespace
}  // namespace engine
