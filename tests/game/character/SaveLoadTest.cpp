#include <gtest/gtest.h>

#include <algorithm>

#include "CharacterFixture.h"
#include "character/ColorPreset.h"
#include "character/MultiParts.h"
#include "character/SampleCharacter.h"
#include "data/ColorVariationData.h"

namespace {

using SaveLoadTest = CharacterFixture;

// Number of slot renderers of the template that show one part at a time.
size_t SingleSlotCount(const Character& c) {
    return std::count_if(c.itemParts.begin(), c.itemParts.end(), [](const auto& entry) {
        return dynamic_cast<const MultiParts*>(entry.second) == nullptr;
    });
}

// The sprite names of the shown child images of a multi slot, bottom first.
std::vector<std::string> StackOf(const Character& c, PartType type) {
    std::vector<std::string> names;
    for (const auto& child : c.GetPartItem(type)->GetNode()->Children())
        if (child->ActiveSelf()) {
            const engine::Image* image = child->GetComponent<engine::Image>();
            names.push_back(image->GetSprite() ? image->GetSprite()->Name() : "");
        }
    return names;
}

// One hair and two parts of a multi slot, one of them coloured: three part ids, one colour id
// per single slot plus one for the coloured image, and the same figure after loading.
TEST_F(SaveLoadTest, HairAndTwoMultiSlotPartsRoundTrip) {
    Wear(500140);
    Wear(1200025, 101200025);
    Wear(1200014);
    character->ChangeHairColor(ColorPreset::UniColorPalette[3],
                               ColorPreset::GradaitionColorPalette[8]);
    character->SetDescription("Bea", "likes hats");
    const SaveDataCharacter saved = character->GetSaveData();

    EXPECT_EQ(saved.slotId, 0);
    EXPECT_EQ(saved.name, "Bea");
    EXPECT_EQ(saved.description, "likes hats");
    EXPECT_EQ(saved.hairColor, ColorPreset::UniColorPalette[3]);
    EXPECT_EQ(saved.subHairColor, ColorPreset::GradaitionColorPalette[8]);
    EXPECT_EQ(saved.bodyColor, ColorPreset::BodyColors[0]);
    std::vector<int32_t> ids = saved.partIds;
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int32_t>{500140, 1200014, 1200025}));
    EXPECT_EQ(saved.colorIds.size(), SingleSlotCount(*character) + 1);
    EXPECT_EQ(std::count(saved.colorIds.begin(), saved.colorIds.end(), 101200025), 1);
    EXPECT_EQ(std::count(saved.colorIds.begin(), saved.colorIds.end(), 0),
              static_cast<long>(SingleSlotCount(*character)));

    Character* other = MakeCharacter(nullptr);
    other->Load(saved);
    EXPECT_FALSE(other->IsDirty);
    EXPECT_EQ(other->GetSaveData(), saved);
    EXPECT_EQ(other->GetEquipItemColorId(PartType::Accessory, 1200025), 101200025);
    EXPECT_EQ(other->GetEquipItemColorId(PartType::Accessory, 1200014), 0);
    EXPECT_EQ(StackOf(*other, PartType::Accessory),
              (std::vector<std::string>{"acc_025", "acc_014"}));
    EXPECT_EQ(other->characterName, "Bea");
}

// The sample character of the first run: variation 1 of part 100010 and 3 of part 900060
// find their parts although the colour list is not parallel to the part list.
TEST_F(SaveLoadTest, SampleCharacterFindsItsColoursByOwner) {
    const SaveDataCharacter sample = SampleCharacter::Record();
    character->Load(sample);

    EXPECT_FALSE(character->IsDirty);
    EXPECT_EQ(character->BodyColor, ColorPreset::BodyColors[1]);
    for (int32_t id : sample.partIds) {
        const PartsData& p = Part(id);
        EXPECT_TRUE(character->IsEquipItem(p.PartType, id)) << id;
    }
    EXPECT_EQ(character->GetEquipItemColorId(PartType::Eye, 100010), 100100010);
    EXPECT_EQ(character->GetEquipItemColorId(PartType::Bottom, 900060), 300900060);
    EXPECT_EQ(character->GetEquipItemColorId(PartType::Brow, 200090), 0);
    EXPECT_EQ(character->GetEquipItemColorId(PartType::Accessory, 1200053), 0);
    EXPECT_EQ(StackOf(*character, PartType::Accessory),
              (std::vector<std::string>{"acc_014", "acc_025", "acc_053", "acc_056"}));
    EXPECT_FALSE(Shown("Underwear"));
    EXPECT_TRUE(Shown("OuterArm"));

    std::vector<int32_t> ids = character->GetSaveData().partIds;
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, sample.partIds);
}

TEST_F(SaveLoadTest, UnknownPartIdsAndColourIdsArePassedOver) {
    SaveDataCharacter record;
    record.bodyColor = ColorPreset::BodyColors[2];
    record.partIds = {999999, 100010, 1200014};
    record.colorIds = {0, 77, 201200014};
    character->Load(record);
    EXPECT_TRUE(character->IsEquipItem(PartType::Eye, 100010));
    EXPECT_EQ(character->GetEquipItemColorId(PartType::Eye, 100010), 0);
    EXPECT_EQ(character->GetEquipItemColorId(PartType::Accessory, 1200014), 201200014);
    std::vector<int32_t> ids = character->GetSaveData().partIds;
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int32_t>{100010, 1200014}));
}

TEST_F(SaveLoadTest, LoadUndressesFirst) {
    Wear(700010);
    Wear(1200056);
    SaveDataCharacter record;
    record.partIds = {100010};
    character->Load(record);
    EXPECT_FALSE(Shown("Top"));
    EXPECT_FALSE(Shown("TopArm"));
    EXPECT_FALSE(Shown("Accessory"));
    EXPECT_TRUE(Shown("Eye"));
}

}  // namespace
