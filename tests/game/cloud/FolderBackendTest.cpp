#include <gtest/gtest.h>

#include <thread>

#include "cloud/CloudSync.h"
#include "cloud/FolderBackend.h"
#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace {

using Status = CloudBackend::WriteResult::Status;

// A write goes through only over the copy it has read; a folder that is missing or read-only
// fails writes and keeps what it holds.
TEST(FolderBackendTest, WritesOnlyOverTheCopyRead) {
    engine::TempFolder folder;
    FolderBackend backend(folder.Path());
    EXPECT_EQ(backend.Read().status, CloudBackend::ReadResult::Status::Absent);
    EXPECT_EQ(backend.Write("one", "").status, Status::Written);
    EXPECT_EQ(backend.Write("two", "").status, Status::Conflict);
    const CloudBackend::ReadResult first = backend.Read();
    EXPECT_EQ(first.text, "one");
    EXPECT_EQ(backend.Write("two", first.tag).status, Status::Written);
    EXPECT_EQ(backend.Write("three", first.tag).status, Status::Conflict);

    std::filesystem::permissions(
        folder.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_EQ(backend.Write("four", backend.Read().tag).status, Status::Failed);
    EXPECT_EQ(backend.Read().text, "two");
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);

    FolderBackend missing(folder.Path() / "gone");
    EXPECT_EQ(missing.Read().status, CloudBackend::ReadResult::Status::Failed);
    EXPECT_EQ(missing.Write("x", "").status, Status::Failed);
}

// A stored copy that does not parse is kept aside before an upload writes over it.
TEST(FolderBackendTest, DamagedCopiesAreKeptAside) {
    engine::Log::SetConsole(false);
    engine::TempFolder folder;
    FolderBackend backend(folder.Path());
    ASSERT_EQ(backend.Write("{\"format\":1,\"variables\":{\"Cookie\":-1}}", "").status,
              Status::Written);
    CloudDocument local, written;
    local.Set("Cookie", 20);
    std::string error;
    ASSERT_EQ(CloudSync::Upload(backend, local, nullptr, written, error),
              CloudSync::Result::Written)
        << error;
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        if (entry.path().filename().string().starts_with("mimbrel-cloud.json.damaged-")) ++aside;
    EXPECT_EQ(aside, 1);
    EXPECT_TRUE(CloudDocument::Parse(backend.Read().text, error));
}

// Two devices uploading at once through one folder lose neither's items.
TEST(FolderBackendTest, TwoDevicesAtOnceLoseNoChange) {
    engine::Log::SetConsole(false);
    engine::TempFolder folder;
    constexpr int Rounds = 20;
    auto device = [&](int first) {
        FolderBackend backend(folder.Path());
        for (int i = 0; i < Rounds; ++i) {
            CloudDocument local;
            local.Set("PurchasedItems", "[" + std::to_string(first + i) + "]");
            CloudDocument written;
            std::string error;
            ASSERT_EQ(CloudSync::Upload(backend, local, nullptr, written, error),
                      CloudSync::Result::Written)
                << error;
        }
    };
    std::thread a(device, 1000), b(device, 2000);
    a.join();
    b.join();
    std::string error;
    const auto stored = CloudDocument::Parse(FolderBackend(folder.Path()).Read().text, error);
    ASSERT_TRUE(stored) << error;
    const std::string items = stored->Value("PurchasedItems").get<std::string>();
    for (int i = 0; i < Rounds; ++i) {
        EXPECT_NE(items.find(std::to_string(1000 + i)), std::string::npos) << items;
        EXPECT_NE(items.find(std::to_string(2000 + i)), std::string::npos) << items;
    }
}

}  // namespace
