#include <gtest/gtest.h>

#include "cloud/CloudVariables.h"

namespace {

using nlohmann::json;

// Each rule merges this device's value with the stored one as declared.
TEST(CloudVariablesTest, MergesByEachRule) {
    struct Case {
        const char* key;
        json local, stored;
        std::optional<json> base;
        json merged;
    };
    const Case cases[] = {
        // Latest: this device writes last.
        {"Option", "{'sound':true}", "{'sound':false}", std::nullopt, "{'sound':true}"},
        {"IsSaved", false, true, std::nullopt, false},
        {"NewObtainedItems", "[1]", "[2,3]", std::nullopt, "[1]"},
        {"Character_4", "{'a':1}", "{'a':2}", std::nullopt, "{'a':1}"},
        // Highest: dates and attendance never go back.
        {"LastAttendanceDate", 100, 638000000000000000, std::nullopt, 638000000000000000},
        {"AttendanceIndex", 5, 3, std::nullopt, 5},
        // Currencies: without a change on the other side this device's amount; with one, both
        // changes count; never below zero.
        {"Cookie", 20, 5000, std::nullopt, 20},
        {"Cookie", 20, 5000, json(5000), 20},
        {"Cookie", 400, 900, json(300), 1000},
        {"Clover", 0, 2, json(10), 0},
        // Sets by union: "[9]" must not beat "[100,101]".
        {"PurchasedItems", "[9]", "[100,101]", std::nullopt, "[9,100,101]"},
        {"CompletedMissions", "[1,2]", "[2,3]", std::nullopt, "[1,2,3]"},
        // A stored value of the wrong kind is written over.
        {"Cookie", 20, "lots", std::nullopt, 20},
        {"ViewedItems", "[1]", "[oops", std::nullopt, "[1]"},
    };
    for (const Case& c : cases) {
        const std::optional<CloudVariable> variable = CloudVariables::Find(c.key);
        ASSERT_TRUE(variable) << c.key;
        EXPECT_EQ(CloudVariables::Merge(*variable, c.local, c.stored, c.base ? &*c.base : nullptr),
                  c.merged)
            << c.key << " " << c.local << " over " << c.stored;
    }
}

// Only declared keys are variables, and a value must be of its variable's kind.
TEST(CloudVariablesTest, DeclaresKeysAndChecksKinds) {
    EXPECT_FALSE(CloudVariables::Find("Character_"));
    EXPECT_FALSE(CloudVariables::Find("Character_0"));
    EXPECT_FALSE(CloudVariables::Find("Character_07"));
    EXPECT_FALSE(CloudVariables::Find("Unknown"));
    EXPECT_TRUE(CloudVariables::Find("NpcFriendship_1"));
    struct Case {
        const char* key;
        json value;
        bool fits;
    };
    const Case cases[] = {
        {"Cookie", 0, true},
        {"Cookie", -1, false},
        {"Cookie", 2147483648LL, false},
        {"Cookie", 1.5, false},
        {"AttendanceIndex", -3, true},
        {"LastAttendanceDate", 3155378975999999999LL, true},
        {"LastAttendanceDate", -1, false},
        {"IsSaved", 1, false},
        {"Option", 7, false},
        {"PurchasedItems", "[1,2]", true},
        {"PurchasedItems", "[1,\"x\"]", false},
        {"PurchasedItems", "[4294967296]", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CloudVariables::Fits(*CloudVariables::Find(c.key), c.value), c.fits)
            << c.key << " " << c.value;
}

}  // namespace
