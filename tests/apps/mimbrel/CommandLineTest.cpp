/*
 * Checks how the command line reads a window size and how it decides whether a language is known.
 * Sizes go through a real argument array and are judged by the error text left in the result;
 * languages are asked for directly against a short list.
 */
#include <gtest/gtest.h>

#include "CommandLine.h"

namespace {

// Parses `--size VALUE`.
CommandLine ParseSize(const std::string& value) {
    // Parse takes writable char pointers, so the constant value is copied; the copy lives until
    // Parse has returned.
    std::string size = value;
    char program[] = "mimbrel", option[] = "--size";
    char* argv[] = {program, option, size.data()};
    return CommandLine::Parse(3, argv);
}

// A --size value and a part of the error it gives (empty: it is accepted).
struct SizeCase {
    std::string value;
    std::string error;
};

TEST(CommandLineTest, SizeSaysWhichFormOrLimitItBreaks) {
    // 160 and 8192 are allowed themselves. 1x1 breaks both lower limits, and the width is the one
    // reported. A minus sign breaks the form, so -5x100 is not called too narrow.
    const SizeCase cases[] = {
        {"1920x1080", ""},
        {"160x8192", ""},
        {"1x1", "the width must be at least 160 pixels"},
        {"1920x100", "the height must be at least 160 pixels"},
        {"9000x1080", "the width must be at most 8192 pixels"},
        {"1920", "takes WxH"},
        {"axb", "takes WxH"},
        {"-5x100", "takes WxH"},
    };
    for (const SizeCase& c : cases) {
        const CommandLine cl = ParseSize(c.value);
        if (c.error.empty()) {
            EXPECT_EQ(cl.error, "") << c.value;
            // Rebuilding the text from the parsed numbers catches a swapped width and height.
            EXPECT_EQ(std::to_string(cl.width) + "x" + std::to_string(cl.height), c.value);
        } else {
            EXPECT_NE(cl.error.find(c.error), std::string::npos)
                << c.value << ": \"" << cl.error << "\"";
        }
    }
}

TEST(CommandLineTest, LanguageNamesOrLocalesOfKnownLanguages) {
    const std::vector<std::string> languages = {"English", "Korean", "Russian"};
    // Case does not matter, and a locale counts by its language part. Koreanish shows that
    // beginning with a known name is not enough.
    const std::pair<std::string, bool> cases[] = {
        {"Korean", true}, {"russian", true}, {"ENGLISH", true},    {"ko_KR.UTF-8", true},
        {"en_US", true},  {"ru", true},      {"Klingon", false},   {"fr_FR", false},
        {"de", false},    {"", false},       {"Koreanish", false},
    };
    for (const auto& [lang, known] : cases)
        EXPECT_EQ(CommandLine::NamesLanguage(lang, languages), known) << lang;
}

}  // namespace
