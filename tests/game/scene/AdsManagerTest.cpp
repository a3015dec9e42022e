/*
 * Checks that AdsManager::ImpressionValueText divides the integer by a thousand and writes it
 * without trailing zeros, so 1500 gives "1.5" and 2000 gives "2".
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "scene/AdsManager.h"

namespace {

TEST(AdsManagerTest, ImpressionValueIsThePaidValueInThousandsAsShortText) {
    struct Case {
        int64_t paid;
        std::string text;
    };
    const std::vector<Case> cases = {
        {1500, "1.5"}, {1, "0.001"}, {2000, "2"}, {0, "0"}, {123456, "123.456"}};
    for (const Case& c : cases)
        EXPECT_EQ(AdsManager::ImpressionValueText(c.paid), c.text) << c.paid;
}

}  // namespace
