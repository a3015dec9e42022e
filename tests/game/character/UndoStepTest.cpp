/*
 * Checks that changes to a character can be undone and redone through its history. A change is
 * passed as a function to CharacterSlotStep::Record or CharacterColorStep::Record, and Undo and
 * Redo then move the figure between the states before and after it. Most checks compare whole save
 * records or the shown layers. Others cover steps that change nothing, purchases, the limit on
 * kept steps and the fresh start after Load. Dressing that is not under test calls ChangePartsItem
 * directly, outside Record.
 */
#include <gtest/gtest.h>

#include <functional>

#include "CharacterFixture.h"
#include "character/CharacterColorStep.h"
#include "character/CharacterSlotStep.h"
#include "character/ColorPreset.h"

namespace {

using UndoStepTest = CharacterFixture;

// A part change recorded as the catalogue records it.
void WearStep(Character& c, int32_t typeId, int32_t colorVariationId = 0) {
    // `typeId` has to be in the parts table, because the result of Find is dereferenced at once.
    // The function passed to Record captures by reference, `colorVariationId` included, so it is
    // valid only until WearStep returns and a later redo cannot rely on calling it.
    const PartsData& part = *PartsData::Find(typeId);
    CharacterSlotStep::Record(c, part.PartType,
                              [&] { c.ChangePartsItem(part.PartType, part, colorVariationId); });
}

// Each kind of step of the character editor, done on a dressed figure: undone it gives back
// exactly the record before, redone exactly the record after, and both leave the figure dirty.
TEST_F(UndoStepTest, EachStepUndoneAndRedoneGivesBackTheExactRecord) {
    // The functions take the figure as a parameter because each case gets its own, made in the
    // loop. A nonzero colour id here is the variation times 100000000 plus the part id: 300900060
    // is variation 3 of part 900060. Wearing a part again with the same colour id takes it off,
    // while another colour id recolours it.
    const struct {
        const char* name;
        std::function<void(Character&)> dress;
        std::function<void(Character&)> step;
    } cases[] = {
        {"a part put on", [](Character&) {}, [](Character& c) { WearStep(c, 100010, 100100010); }},
        {"a part taken off by a second tap, keeping its colour in the record",
         [](Character& c) { c.ChangePartsItem(PartType::Eye, Part(100010), 200100010); },
         [](Character& c) { WearStep(c, 100010, 200100010); }},
        {"another colour variation",
         [](Character& c) { c.ChangePartsItem(PartType::Bottom, Part(900060), 100900060); },
         [](Character& c) { WearStep(c, 900060, 300900060); }},
        {"outer wear over a top with a sleeve",
         [](Character& c) { c.ChangePartsItem(PartType::Top, Part(700010), 0); },
         [](Character& c) { WearStep(c, 800041); }},
        {"the middle of three accessories taken off",
         [](Character& c) {
             // Part 1200025 is worn with colour 0, the default of WearStep, so the step repeats
             // the same choice and takes it off. Undo has to put it back among two accessories
             // that stayed on.
             c.ChangePartsItem(PartType::Accessory, Part(1200014), 101200014);
             c.ChangePartsItem(PartType::Accessory, Part(1200025), 0);
             c.ChangePartsItem(PartType::Accessory, Part(1200053), 0);
         },
         [](Character& c) { WearStep(c, 1200025); }},
        {"an accessory recoloured",
         [](Character& c) {
             // The step asks for 301200014 over 101200014, so the part stays on and changes
             // colour. The colour of the other accessory has to survive both directions.
             c.ChangePartsItem(PartType::Accessory, Part(1200014), 101200014);
             c.ChangePartsItem(PartType::Accessory, Part(1200025), 101200025);
         },
         [](Character& c) { WearStep(c, 1200014, 301200014); }},
        {"a slot emptied by the reset button",
         [](Character& c) { c.ChangePartsItem(PartType::Eye, Part(100010), 100100010); },
         [](Character& c) {
             CharacterSlotStep::Record(c, PartType::Eye, [&] { c.ResetPartsItem(PartType::Eye); });
         }},
        {"a skin preset", [](Character&) {},
         [](Character& c) {
             CharacterColorStep::Record(c, [&] { c.ChangeBodyColor(ColorPreset::BodyColors[5]); });
         }},
        {"a hair colour from the free picker",
         [](Character& c) { c.ChangePartsItem(PartType::HairFront, Part(500140), 0); },
         [](Character& c) {
             CharacterColorStep::Record(
                 c, [&] { c.ChangeHairColor(ColorPreset::UniColorPalette[3]); });
         }},
        {"both colours from the two-colour picker", [](Character&) {},
         [](Character& c) {
             // Both colours change inside one Record call, so a single Undo has to bring both
             // back.
             CharacterColorStep::Record(c, [&] {
                 c.ChangeHairColor(ColorPreset::GradaitionColorPalette[2],
                                   ColorPreset::GradaitionColorPalette[9]);
             });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Character* figure = MakeCharacter(nullptr);
        // No step touches the brow, so each record also holds a part that undo and redo must leave
        // alone.
        figure->ChangePartsItem(PartType::Brow, Part(200090), 0);
        c.dress(*figure);
        // Cleared after dressing so that the count of 1 below speaks for the step alone.
        figure->history.Clear();
        const SaveDataCharacter before = figure->GetSaveData();
        c.step(*figure);
        const SaveDataCharacter after = figure->GetSaveData();
        // Without a real difference between the records, the comparisons after Undo and Redo would
        // prove nothing.
        ASSERT_NE(after, before);
        ASSERT_EQ(figure->history.UndoCount(), 1u);

        // The flag is lowered before each direction, so finding it raised shows that Undo or Redo
        // itself set it.
        figure->IsDirty = false;
        ASSERT_TRUE(figure->history.Undo());
        EXPECT_EQ(figure->GetSaveData(), before);
        EXPECT_TRUE(figure->IsDirty) << "an undone step is a change to save";
        figure->IsDirty = false;
        ASSERT_TRUE(figure->history.Redo());
        EXPECT_EQ(figure->GetSaveData(), after);
        EXPECT_TRUE(figure->IsDirty);
    }
}

// Reads the shown layers instead of the save record, because the sleeve is hidden as a side effect
// of the outer wear while the top itself stays on.
TEST_F(UndoStepTest, UndoingOuterWearGivesTheSleeveBackAndRedoHidesIt) {
    character->ChangePartsItem(PartType::Top, Part(700010), 0);
    ASSERT_TRUE(Shown("TopArm"));
    WearStep(*character, 800041);
    EXPECT_FALSE(Shown("TopArm"));
    character->history.Undo();
    EXPECT_TRUE(Shown("TopArm"));
    EXPECT_FALSE(Shown("Outer"));
    character->history.Redo();
    EXPECT_FALSE(Shown("TopArm"));
    EXPECT_TRUE(Shown("Outer"));
}

// Only the first of the three steps changes anything: no hat is worn, and BodyColors[0] is already
// the default skin.
TEST_F(UndoStepTest, StepsThatChangeNothingAreNotKept) {
    WearStep(*character, 100010);
    CharacterSlotStep::Record(*character, PartType::Hat,
                              [&] { character->ResetPartsItem(PartType::Hat); });
    CharacterColorStep::Record(*character,
                               [&] { character->ChangeBodyColor(ColorPreset::BodyColors[0]); });
    EXPECT_EQ(character->history.UndoCount(), 1u);
}

// Ownership and the cookie count live in SaveData, not in the figure's history. Expecting the same
// count after Undo and after Redo means that neither direction may pay or refund.
TEST_F(UndoStepTest, UndoingTheWearOfABoughtPartKeepsItOwnedAndTheCookiesSpent) {
    SaveData* saveData = SaveData::Instance();
    saveData->Cookie.SetValue(50);
    saveData->PurchaseItem(100020, false);
    WearStep(*character, 100020);
    character->history.Undo();
    EXPECT_FALSE(character->IsEquipItem(PartType::Eye, 100020));
    EXPECT_TRUE(saveData->PurchasedItems.Contains(100020));
    EXPECT_EQ(saveData->Cookie.Value(), 50);
    character->history.Redo();
    EXPECT_TRUE(character->IsEquipItem(PartType::Eye, 100020));
    EXPECT_EQ(saveData->Cookie.Value(), 50);
}

// The pass with i = 0 sets the colour the figure already has, so it adds no step. The passes 1 to
// 104 add 104 steps, of which the limit of 100 drops the oldest four. Undoing all the rest
// therefore ends at the colour set by i = 4.
TEST_F(UndoStepTest, ASessionKeepsItsLastHundredStepsAndALoadStartsAfresh) {
    for (int i = 0; i < 105; ++i)
        CharacterColorStep::Record(*character, [&] {
            character->ChangeBodyColor(ColorPreset::BodyColors[i % ColorPreset::BodyColors.size()]);
        });
    EXPECT_EQ(character->history.UndoCount(), 100u);
    // Undo returns false once nothing is left, which ends the loop with every kept step waiting to
    // be redone.
    while (character->history.Undo()) {
    }
    EXPECT_EQ(character->BodyColor, ColorPreset::BodyColors[4])
        << "the first five steps fell off and stay done";
    // Loading the figure's own record still has to empty the history, even though the figure stays
    // as it was.
    character->Load(character->GetSaveData());
    EXPECT_FALSE(character->history.CanRedo());
}

}  // namespace
