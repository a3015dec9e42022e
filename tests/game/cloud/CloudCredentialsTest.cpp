#include <gtest/gtest.h>

#include <fstream>

#include "cloud/CloudCredentials.h"
#include "support/TempFolder.h"

namespace {

// Credentials are taken only from a file that its owner alone may read.
TEST(CloudCredentialsTest, ReadsOnlyPrivateFiles) {
    engine::TempFolder folder;
    using std::filesystem::perms;
    struct Case {
        const char* text;
        perms mode;
        bool read;
    };
    const Case cases[] = {
        {"ana\nsecret\n", perms::owner_read | perms::owner_write, true},
        {"ana\r\nsecret\r\n", perms::owner_read, true},
        {"ana\nsecret\n", perms::owner_read | perms::group_read, false},
        {"ana\nsecret\n", perms::owner_read | perms::others_read, false},
        {"\nsecret\n", perms::owner_read, false},
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = folder.Path() / "credentials";
        std::filesystem::remove(file);
        std::ofstream(file) << c.text;
        std::filesystem::permissions(file, c.mode);
        std::string error;
        const auto credentials = CloudCredentials::Read(file, error);
        EXPECT_EQ(credentials.has_value(), c.read) << c.text << error;
        if (credentials) {
            EXPECT_EQ(credentials->user, "ana");
            EXPECT_EQ(credentials->password, "secret");
        } else {
            EXPECT_EQ(error.find("secret"), std::string::npos);
        }
    }
    std::string error;
    EXPECT_FALSE(CloudCredentials::Read(folder.Path() / "missing", error));
}

}  // namespace
