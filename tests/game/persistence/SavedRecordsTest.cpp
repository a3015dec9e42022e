/*
 * Checks that saved records come back equal after being stored, and that a placed objects file is
 * either read whole or refused. EntityCases feeds the same entities to the round-trip test and to
 * the damage test, so a new case is covered by both. Records travel through JSON text, and entity
 * lists also through the bytes of PlacedObjectsFile. The last tests use real files, where Write
 * has to replace a file completely or leave the earlier one as it was.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <functional>

#include "persistence/PlacedObjectsFile.h"
#include "persistence/SaveDataBackground.h"
#include "persistence/SaveDataCharacter.h"
#include "persistence/SaveDataEntity.h"
#include "persistence/SaveDataNpcFriendship.h"
#include "persistence/SaveDataSlotIndices.h"
#include "support/TempFolder.h"

namespace {

// Keeps the values exactly as given: an angle of -30 stays -30 here and becomes 330 only on the
// trip through a stored record.
SaveDataEntity MakeEntity(int32_t typeId, float x, float y, float angle, float scaleX, float scaleY,
                          SerializableColor color, std::string text) {
    SaveDataEntity e;
    e.typeId = typeId;
    e.positionX = x;
    e.positionY = y;
    e.rotateAngle = angle;
    e.scaleX = scaleX;
    e.scaleY = scaleY;
    e.color = color;
    e.text = std::move(text);
    return e;
}

SerializableColor Rgba(float r, float g, float b, float a) {
    return SerializableColor(engine::Color{r, g, b, a});
}

// Pairs an entity with the angle expected after storage, which is brought into one turn: -30 + 360
// = 330, and 725 - 2 * 360 = 5.
struct EntityCase {
    const char* name;
    SaveDataEntity entity;
    // The rotation the stored record reads back with.
    float storedAngle;
};

const std::vector<EntityCase>& EntityCases() {
    static const std::vector<EntityCase> cases = {
        {"a letter turned back by 30 degrees is stored as 330",
         MakeEntity(200006702, 12.5f, -40.25f, -30, 1, 1, Rgba(1, 0.2f, 0.3f, 1), ""), 330},
        {"a mirrored object keeps its negative x scale",
         MakeEntity(200006703, 0.1f, 1e-7f, 45.5f, -1.75f, 0.5f, Rgba(0.1f, 0.2f, 0.3f, 0.4f), ""),
         45.5f},
        {"a full turn and more is the same turn",
         MakeEntity(200006704, -960, 540, 725, 1, 1, SerializableColor{}, ""), 5},
        {"a text box with quotes, a backslash and new lines",
         MakeEntity(200006705, 3, 4, 0, 2, 2, Rgba(0, 0, 0, 1), "say \"hi\"\\\nnext line\r\n\t"),
         0},
        {"a text box in Korean and Russian",
         MakeEntity(200006706, 3, 4, 359.5f, 1, 1, Rgba(1, 1, 1, 0.5f), "안녕하세요 Привет, мир"),
         359.5f},
        {"a placed character: typeId is its slot id",
         MakeEntity(7, 1234.5678f, -0.000123f, 180, 1.1f, 1.1f, SerializableColor{}, ""), 180},
    };
    return cases;
}

TEST(SavedRecordsTest, EntitiesRoundTripThroughJsonAndThePlacedObjectsFile) {
    std::vector<SaveDataEntity> expected;
    for (const EntityCase& c : EntityCases()) {
        SCOPED_TRACE(c.name);
        SaveDataEntity stored = c.entity;
        stored.rotateAngle = c.storedAngle;
        expected.push_back(stored);
        // Going through text instead of handing the JSON value straight over brings number
        // formatting, escaping and UTF-8 into the check.
        const std::string json = c.entity.ToJson().dump();
        auto back = SaveDataEntity::FromJson(nlohmann::json::parse(json));
        ASSERT_TRUE(back) << json;
        EXPECT_EQ(*back, stored) << json;
        auto file = PlacedObjectsFile::Decode(PlacedObjectsFile::Encode({c.entity}));
        ASSERT_TRUE(file);
        ASSERT_EQ(file->size(), 1u);
        EXPECT_EQ(file->front(), stored);
    }
    std::vector<SaveDataEntity> all;
    for (const EntityCase& c : EntityCases()) all.push_back(c.entity);
    EXPECT_EQ(PlacedObjectsFile::Decode(PlacedObjectsFile::Encode(all)), expected)
        << "a list keeps its order";
    // Decode returns an optional, and an empty optional never equals a list. This comparison
    // therefore tells a file without objects from one that could not be read.
    EXPECT_EQ(PlacedObjectsFile::Decode(PlacedObjectsFile::Encode({})),
              std::vector<SaveDataEntity>{})
        << "an empty list is a list";

    SaveDataBackground background;
    background.slotId = 3;
    background.backgroundImageId = 4100;
    // These entities already carry their stored angles, so the background can be compared with
    // itself; the raw cases would differ at -30 and 725.
    background.entities = expected;
    auto backgroundBack =
        SaveDataBackground::FromJson(nlohmann::json::parse(background.ToJson().dump()));
    ASSERT_TRUE(backgroundBack);
    EXPECT_EQ(*backgroundBack, background);
}

TEST(SavedRecordsTest, SlotRecordsRoundTripAndAbsentFieldsTakeTheirInitialValues) {
    SaveDataCharacter character;
    character.slotId = 12;
    character.name = "Mina \"the\" 2nd";
    character.description = "Заметка\n메모";
    character.bodyColor = {0.9f, 0.8f, 0.7f, 1};
    character.hairColor = {0.1f, 0.2f, 0.3f, 1};
    character.subHairColor = {0.4f, 0.5f, 0.6f, 0.5f};
    character.partIds = {500010, 700210};
    character.colorIds = {200700210};
    EXPECT_EQ(SaveDataCharacter::FromJson(nlohmann::json::parse(character.ToJson().dump())),
              character);

    SaveDataNpcFriendship friendship;
    friendship.npcId = 2;
    friendship.level = 4;
    friendship.exp = 35;
    friendship.remainTextIds = {5, 9};
    EXPECT_EQ(SaveDataNpcFriendship::FromJson(nlohmann::json::parse(friendship.ToJson().dump())),
              friendship);
    // Pins the key names and their order. Plain nlohmann::json sorts its keys, which would put exp
    // before npcId, so ToJson has to keep the order of insertion.
    EXPECT_EQ(friendship.ToJson().dump(),
              R"({"npcId":2,"level":4,"exp":35,"remainTextIds":[5,9]})");

    SaveDataSlotIndices index;
    index.lastSlotId = 4;
    index.indices = {1, 3};
    EXPECT_EQ(index.ToJson().dump(), R"({"lastSlotId":4,"indices":[1,3]})");
    EXPECT_EQ(SaveDataSlotIndices::FromJson(nlohmann::json::parse(index.ToJson().dump())), index);

    // A missing key is no error. The defaults are not all zero: a level starts at 1, and so does a
    // scale.
    auto bare = SaveDataNpcFriendship::FromJson(nlohmann::json::parse(R"({"npcId":6})"));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->level, 1);
    EXPECT_EQ(bare->exp, 0);
    auto entity = SaveDataEntity::FromJson(nlohmann::json::parse(R"({"typeId":5})"));
    ASSERT_TRUE(entity);
    EXPECT_EQ(entity->scaleX, 1);
    EXPECT_EQ(entity->color, SerializableColor{});
    // A value of the wrong kind refuses the whole record: text for a number, a fraction among
    // whole ids, an array in place of the object.
    for (const char* damaged :
         {R"({"npcId":"2"})", R"({"npcId":2,"remainTextIds":[1.5]})", R"([2])"})
        EXPECT_FALSE(SaveDataNpcFriendship::FromJson(nlohmann::json::parse(damaged))) << damaged;
}

TEST(SavedRecordsTest, ADamagedOrShortenedPlacedObjectsFileDoesNotRead) {
    std::vector<SaveDataEntity> entities;
    for (const EntityCase& c : EntityCases()) entities.push_back(c.entity);
    const std::string bytes = PlacedObjectsFile::Encode(entities);
    // Tries each length from 0 to one byte short of complete, so a cut between two entries may not
    // pass as a shorter list.
    for (size_t length = 0; length < bytes.size(); ++length)
        ASSERT_FALSE(PlacedObjectsFile::Decode(bytes.substr(0, length))) << "cut at " << length;
    for (size_t at = 0; at < bytes.size(); ++at) {
        std::string flipped = bytes;
        // Exclusive or with 0x10 flips one bit, so the byte is sure to differ. A change inside a
        // text or a coordinate, which could still form a plausible entity, must be noticed too.
        flipped[at] = static_cast<char>(flipped[at] ^ 0x10);
        ASSERT_FALSE(PlacedObjectsFile::Decode(flipped)) << "byte " << at << " changed";
    }
    EXPECT_FALSE(PlacedObjectsFile::Decode(bytes + "x")) << "bytes after the end";
}

TEST(SavedRecordsTest, WritingReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    engine::TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const auto path = folder.Path() / PlacedObjectsFile::FileName;
    std::vector<SaveDataEntity> read;
    std::string reason;
    EXPECT_EQ(PlacedObjectsFile::Read(path, read, reason), PlacedObjectsFile::ReadResult::Absent);

    std::vector<SaveDataEntity> many;
    // Thirty entries come first and then one, because writing over the old bytes without
    // shortening the file would leave the tail of the long list.
    for (int i = 0; i < 30; ++i)
        many.push_back(MakeEntity(i + 1, i * 10.0f, 0, 0, 1, 1, SerializableColor{}, ""));
    std::string error;
    ASSERT_TRUE(PlacedObjectsFile::Write(path, many, error)) << error;
    const std::vector<SaveDataEntity> few = {many[3]};
    ASSERT_TRUE(PlacedObjectsFile::Write(path, few, error)) << error;
    EXPECT_EQ(PlacedObjectsFile::Read(path, read, reason), PlacedObjectsFile::ReadResult::Read);
    EXPECT_EQ(read, few) << "a shorter list leaves nothing of the longer one";
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        ++files;
        EXPECT_EQ(entry.path().filename(), PlacedObjectsFile::FileName);
    }
    EXPECT_EQ(files, 1u);

    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "MBE1\x01";
    EXPECT_EQ(PlacedObjectsFile::Read(path, read, reason), PlacedObjectsFile::ReadResult::Damaged);
    // The list still held the entry of the earlier read, so a damaged file has to empty it.
    EXPECT_TRUE(read.empty());
    EXPECT_FALSE(PlacedObjectsFile::Write(folder.Path() / "missing" / "Entities.gd", few, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace

namespace {

// Runs `body` while this process may not make any file larger than `bytes` (writes past it fail
// with EFBIG instead of raising SIGXFSZ).
void WithFileSizeLimit(rlim_t bytes, const std::function<void()>& body) {
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The default action of SIGXFSZ ends the process, so it has to be ignored before the limit is
    // lowered.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Only the soft limit goes down, because an unprivileged process can raise that again but not
    // a lowered hard limit.
    limited.rlim_cur = bytes;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    body();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
}

}  // namespace

TEST(SavedRecordsTest, AWriteThatFailsPartWayLeavesTheOldFileWhole) {
    engine::TempFolder folder;
    const auto path = folder.Path() / PlacedObjectsFile::FileName;
    const std::vector<SaveDataEntity> old = {
        MakeEntity(1, 10, 20, 0, 1, 1, SerializableColor{}, ""),
        MakeEntity(2, -5, 7, 90, -1, 1, SerializableColor{}, "old text")};
    std::string error;
    ASSERT_TRUE(PlacedObjectsFile::Write(path, old, error)) << error;
    const std::string oldBytes = PlacedObjectsFile::Encode(old);
    std::vector<SaveDataEntity> many;
    // The list has to encode to more than 4096 bytes, the largest limit below, or that write would
    // succeed.
    for (int i = 0; i < 2000; ++i)
        many.push_back(MakeEntity(i + 1, float(i), 0, 0, 1, 1, SerializableColor{}, "x"));
    // The new file stops after its first few kilobytes, as on a full disk.
    const struct {
        const char* name;
        rlim_t limit;
    } cases[] = {{"nothing written", 0}, {"cut after the header", 8}, {"cut mid-entry", 4096}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as true, so that a body that never ran fails the expectation below.
        bool written = true;
        // Only the write runs under the limit. The expectations wait until it is lifted, since
        // test output sent to a file would be bound by it too.
        WithFileSizeLimit(c.limit, [&] { written = PlacedObjectsFile::Write(path, many, error); });
        EXPECT_FALSE(written);
        EXPECT_FALSE(error.empty());
        std::vector<SaveDataEntity> read;
        std::string reason;
        ASSERT_EQ(PlacedObjectsFile::Read(path, read, reason), PlacedObjectsFile::ReadResult::Read)
            << reason;
        EXPECT_EQ(read, old);
        EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp")) << "no half file is left";
    }
}
