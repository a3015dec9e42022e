#include <gtest/gtest.h>

#include "app/GameStatics.h"
#include "cloud/CloudCopy.h"
#include "cloud/CloudVariables.h"
#include "data/MigrationData.h"
#include "engine/scene/World.h"
#include "persistence/JsonFields.h"
#include "persistence/PlacedObjectsFile.h"
#include "support/FreshSaveFixture.h"

namespace {

// Save data of one device, loaded from a store seeded as the test asks; a second device is the
// same folder wiped.
class CloudCopyTest : public FreshSaveFixture {
  protected:
    void SetUp() override {
        FreshSaveFixture::SetUp();
        ASSERT_TRUE(
            MigrationData::LoadData("1,0,Owned,800151,800150,200800150\n"
                                    "2,0,Worn,800011,800010,200800010\n"));
    }
    void TearDown() override {
        MigrationData::LoadData("");
        FreshSaveFixture::TearDown();
    }
    // Wipes the store and starts save data afresh on what `seed` stores.
    SaveData& Device(const std::vector<std::pair<std::string, std::string>>& seed) {
        engine::World::Reset();
        GameStatics::ResetAll();
        Prefs().DeleteAll();
        for (const auto& [key, value] : seed) Prefs().SetString(key, value);
        Prefs().Flush();
        std::filesystem::remove(SaveData::PlacedObjectsPath());
        SaveData* saveData = SaveData::Instance();
        saveData->Load();
        return *saveData;
    }
    std::string Stored(const char* key) {
        auto value = Prefs().Get(key);
        if (!value) return "(absent)";
        if (auto* number = std::get_if<int>(&*value)) return std::to_string(*number);
        return std::get<std::string>(*value);
    }
};

// A copy restored on another device replaces its state and keys exactly as a local save would
// have written them, texts with quotes included.
TEST_F(CloudCopyTest, RestoreOnAnotherDeviceReplacesEverything) {
    SaveData& first = Device({
        {"Option", "{\"saveDataVersion\":6,\"sound\":true}"},
        {"PurchasedItems", "[5,6]"},
        {"CharacterSlotIndices", "{\"lastSlotId\":3,\"indices\":[2]}"},
        {"Character_2", "{\"slotId\":2,\"name\":\"I'm \\\"Lumi\\\"\",\"partIds\":[5]}"},
        {"BackgroundSlotIndices", "{\"lastSlotId\":2,\"indices\":[1]}"},
        {"Background_1", "{\"slotId\":1,\"entities\":[{\"typeId\":30001,\"text\":\"say 'hi'\"}]}"},
        {"NpcFriendship_1", "{\"npcId\":1,\"level\":3,\"exp\":40}"},
    });
    first.Cookie.SetValue(5000);
    first.SaveSelectedBackgroundSlotId(1);
    first.SavePlacedObjects({SaveData::Entity{.typeId = 2, .positionX = 40}});
    const CloudDocument document = CloudCopy::Capture(first);
    EXPECT_EQ(document.Value(CloudVariables::IsSavedKey), true);
    EXPECT_EQ(document.Value("Character_2").get<std::string>().find('"'), std::string::npos);
    const std::vector<SaveData::Character> characters = first.characters;
    const std::vector<SaveData::Background> backgrounds = first.backgrounds;

    SaveData& second = Device({{"Option", "{\"saveDataVersion\":6}"},
                               {"CharacterSlotIndices", "{\"lastSlotId\":8,\"indices\":[7]}"},
                               {"Character_7", "{\"slotId\":7}"}});
    second.Cookie.SetValue(20);
    std::string error;
    std::optional<CloudCopy> copy = CloudCopy::Parse(document, error);
    ASSERT_TRUE(copy) << error;
    copy->Apply(second);

    EXPECT_EQ(second.Cookie.Value(), 5000);
    EXPECT_EQ(Stored("Cookie"), "5000");
    EXPECT_TRUE(second.option.sound);
    EXPECT_EQ(second.characters, characters);
    EXPECT_EQ(second.backgrounds, backgrounds);
    EXPECT_EQ(Stored("Character_2"), JsonFields::Dump(characters[0].ToJson()));
    EXPECT_EQ(Stored("Background_1"), JsonFields::Dump(backgrounds[0].ToJson()));
    EXPECT_EQ(Stored("CharacterSlotIndices"), "{\"lastSlotId\":3,\"indices\":[2]}");
    EXPECT_EQ(Stored("PurchasedItems"), "[5,6]");
    EXPECT_EQ(Stored("SelectedBackgroundSlotId"), "1");
    EXPECT_EQ(second.GetNpcFriendshipData(1).level, 3);
    EXPECT_EQ(Stored(SaveData::PendingPlacedObjectsKey), "(absent)");
    ASSERT_EQ(second.mainStudio.entities.size(), 1u);
    std::vector<SaveData::Entity> placed;
    std::string reason;
    ASSERT_EQ(PlacedObjectsFile::Read(SaveData::PlacedObjectsPath(), placed, reason),
              PlacedObjectsFile::ReadResult::Read);
    EXPECT_EQ(placed, second.mainStudio.entities);
    EXPECT_FALSE(Prefs().HasStagedWrites());
}

// A copy with any damaged variable is refused before anything changes; an index entry without
// its variable is left out instead of becoming an empty slot.
TEST_F(CloudCopyTest, DamagedCopiesAreRefusedWhole) {
    struct Case {
        const char* key;
        const char* value;
        bool read;
    };
    const Case cases[] = {
        {"Character_1", "{'slotId':1,'partIds':'x'}", false},
        {"Character_1", "not json", false},
        {"Option", "{'sound':3}", false},
        {"MainStudio", "{'selectedBackgroundSlotId':'a'}", false},
        {"NpcFriendship_1", "[]", false},
        {"PurchasedItems", "[1,", false},
        {"Character_9", "{'slotId':9}", true},
    };
    for (const Case& c : cases) {
        CloudDocument document;
        document.Set("CharacterSlotIndices", "{'lastSlotId':2,'indices':[1,5]}");
        document.Set("Character_1", "{'slotId':1}");
        document.Set(c.key, c.value);
        std::string error;
        std::optional<CloudCopy> copy = CloudCopy::Parse(document, error);
        EXPECT_EQ(copy.has_value(), c.read) << c.key << " " << c.value;
        if (!copy) continue;
        EXPECT_EQ(copy->characterIndex.indices, std::vector<int32_t>{1});
        EXPECT_EQ(copy->characters.size(), 1u);
    }
}

// A copy made by an earlier layout is migrated as it is restored.
TEST_F(CloudCopyTest, OldCopiesAreMigrated) {
    SaveData& device = Device({{"Option", "{\"saveDataVersion\":6}"}});
    CloudDocument document;
    document.Set("Option", "{'saveDataVersion':0}");
    document.Set("PurchasedItems", "[800151]");
    document.Set("CharacterSlotIndices", "{'lastSlotId':2,'indices':[1]}");
    document.Set("Character_1", "{'slotId':1,'partIds':[800011],'colorIds':[]}");
    std::string error;
    std::optional<CloudCopy> copy = CloudCopy::Parse(document, error);
    ASSERT_TRUE(copy) << error;
    copy->Apply(device);
    EXPECT_EQ(device.option.saveDataVersion, 6);
    EXPECT_EQ(Stored("PurchasedItems"), "[800150]");
    EXPECT_EQ(Stored("VariationColors"), "[200800150]");
    ASSERT_EQ(device.characters.size(), 1u);
    EXPECT_EQ(device.characters[0].partIds, std::vector<int32_t>{800010});
    EXPECT_EQ(device.characters[0].colorIds, std::vector<int32_t>{200800010});
    EXPECT_FALSE(Prefs().HasStagedWrites());
}

}  // namespace
