#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "persistence/PlacedObjectsFile.h"
#include "persistence/PlacedObjectsWriter.h"
#include "support/TempFolder.h"

namespace {

// A state of `count` entries whose ids and positions tell it apart from every other count.
std::vector<SaveDataEntity> State(int count) {
    std::vector<SaveDataEntity> entities(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        entities[static_cast<size_t>(i)].typeId = count * 1000 + i;
        entities[static_cast<size_t>(i)].positionX = static_cast<float>(i);
    }
    return entities;
}

std::optional<std::vector<SaveDataEntity>> ReadBack(const std::filesystem::path& path) {
    std::vector<SaveDataEntity> entities;
    std::string reason;
    if (PlacedObjectsFile::Read(path, entities, reason) != PlacedObjectsFile::ReadResult::Read)
        return std::nullopt;
    return entities;
}

}  // namespace

TEST(PlacedObjectsWriterTest, StatesAskedForQuicklyEndWithTheNewestOnDisk) {
    engine::TempFolder folder;
    const auto path = folder.Path() / PlacedObjectsFile::FileName;
    PlacedObjectsWriter writer;
    // Large states keep the worker busy while newer ones arrive and replace the waiting one.
    for (int count = 1; count <= 40; ++count) writer.Write(path, State(count * 50));
    EXPECT_TRUE(writer.Wait());
    EXPECT_EQ(ReadBack(path), State(2000));
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));

    // Waiting again with nothing asked for reports the last write.
    EXPECT_TRUE(writer.Wait());
}

TEST(PlacedObjectsWriterTest, EndingTheWriterWaitsForTheLastWrite) {
    engine::TempFolder folder;
    const auto path = folder.Path() / PlacedObjectsFile::FileName;
    {
        PlacedObjectsWriter writer;
        writer.Write(path, State(3));
        writer.Write(path, State(5));
    }
    EXPECT_EQ(ReadBack(path), State(5));
}

TEST(PlacedObjectsWriterTest, AFailedWriteIsReportedAndLeavesTheFileAsItWas) {
    engine::TempFolder folder;
    const auto path = folder.Path() / PlacedObjectsFile::FileName;
    PlacedObjectsWriter writer;
    writer.Write(path, State(2));
    ASSERT_TRUE(writer.Wait());

    // Its temporary file cannot be made where a folder of that name stands.
    std::filesystem::create_directory(path.string() + ".tmp");
    writer.Write(path, State(4));
    EXPECT_FALSE(writer.Wait());
    EXPECT_EQ(ReadBack(path), State(2));

    // Once it can be written again, the next state is and the report follows it.
    std::filesystem::remove(path.string() + ".tmp");
    writer.Write(path, State(6));
    EXPECT_TRUE(writer.Wait());
    EXPECT_EQ(ReadBack(path), State(6));
}

TEST(PlacedObjectsWriterTest, AWaitingStateForAnotherFileIsWrittenToo) {
    engine::TempFolder folder;
    const auto first = folder.Path() / "first.gd";
    const auto second = folder.Path() / "second.gd";
    PlacedObjectsWriter writer;
    for (int round = 1; round <= 5; ++round) {
        writer.Write(first, State(round * 400));
        writer.Write(second, State(round * 3));
    }
    EXPECT_TRUE(writer.Wait());
    EXPECT_EQ(ReadBack(first), State(2000));
    EXPECT_EQ(ReadBack(second), State(15));
}
