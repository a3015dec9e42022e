#include <gtest/gtest.h>

#include "cloud/CloudDocument.h"

namespace {

// A document reads back as written; one with any damaged variable is refused whole, and an
// undeclared key is left out.
TEST(CloudDocumentTest, ReadsWholeDocumentsOnly) {
    CloudDocument document;
    document.Set("Cookie", 5000);
    document.Set("Character_3", "{'name':'Lumi'}");
    std::string error;
    EXPECT_EQ(CloudDocument::Parse(document.ToText(), error), document);
    EXPECT_EQ(document.Value("Clover"), 0);
    EXPECT_EQ(document.Value("Cookie"), 5000);

    struct Case {
        const char* text;
        bool read;
    };
    const Case cases[] = {
        {"", false},
        {"[]", false},
        {"{\"variables\":{}}", false},
        {"{\"format\":2,\"variables\":{}}", false},
        {"{\"format\":1,\"variables\":[]}", false},
        {"{\"format\":1,\"variables\":{\"Cookie\":-5}}", false},
        {"{\"format\":1,\"variables\":{\"Cookie\":5,\"IsSaved\":\"yes\"}}", false},
        {"{\"format\":1,\"variables\":{\"Cookie\":5,\"Later\":1}}", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CloudDocument::Parse(c.text, error).has_value(), c.read) << c.text;
    auto later =
        CloudDocument::Parse("{\"format\":1,\"variables\":{\"Cookie\":5,\"Later\":1}}", error);
    ASSERT_TRUE(later);
    EXPECT_FALSE(later->Has("Later"));
}

// A merge keeps the variables only the stored copy has (another device's slots).
TEST(CloudDocumentTest, MergeKeepsTheOtherDevicesVariables) {
    CloudDocument local, stored;
    local.Set("Character_1", "{'a':1}");
    local.Set("PurchasedItems", "[5]");
    stored.Set("Character_2", "{'b':2}");
    stored.Set("PurchasedItems", "[6]");
    const CloudDocument merged = CloudDocument::Merge(local, stored, nullptr);
    EXPECT_EQ(merged.Value("Character_1"), "{'a':1}");
    EXPECT_EQ(merged.Value("Character_2"), "{'b':2}");
    EXPECT_EQ(merged.Value("PurchasedItems"), "[5,6]");
}

}  // namespace
