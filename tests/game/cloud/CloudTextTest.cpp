#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cloud/CloudText.h"

namespace {

// A record's text survives the swap and the way back, and texts without single quotes keep the
// plain swapped form.
TEST(CloudTextTest, SwapsQuotesAndRestoresEveryText) {
    struct Case {
        const char* name;
        std::string text;
        const char* stored;
    };
    const Case cases[] = {
        {"no quotes", "hello", "{'text':'hello'}"},
        {"apostrophe", "I'm here", "{'text':'I\\u0027m here'}"},
        {"double quotes", "say \"hi\"", "{'text':'say \\'hi\\''}"},
        {"backslash", "a\\b", "{'text':'a\\\\b'}"},
        {"korean", "안녕 '친구'", nullptr},
        {"russian", "Привет, \"мир\"", nullptr},
    };
    for (const Case& c : cases) {
        const std::string json = nlohmann::json{{"text", c.text}}.dump();
        const std::string stored = CloudText::Swap(json);
        if (c.stored) EXPECT_EQ(stored, c.stored) << c.name;
        EXPECT_EQ(stored.find('"'), std::string::npos) << c.name;
        const nlohmann::json back = nlohmann::json::parse(CloudText::Unswap(stored));
        EXPECT_EQ(back["text"], c.text) << c.name;
    }
}

}  // namespace
