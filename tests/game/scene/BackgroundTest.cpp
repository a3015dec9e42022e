/*
 * Checks how a scene background counts placement offsets, replaces its content on load and reset,
 * builds entities from table items, and keeps drawing order, selection and colour references in
 * step. The tests act on the `background` that the fixture has just loaded, so each starts at
 * offset 0 with no entities. They add, select, recolour and remove entities and then read the
 * background's state back. The save test takes a record out through GetSaveData, puts it in
 * through Load, and expects an equal record on the next save.
 */
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "game/scene/StudioFixture.h"
#include "scene/Entity.h"
#include "scene/SelectedObjectMenu.h"
#include "scene/TextBox.h"

namespace {

using BackgroundTest = StudioFixture;

TEST_F(BackgroundTest, PlacementOffsetRunsFromZeroToHundredInTensAndWrapsAround) {
    // Both 100 and 95 go to 0: a step of 10 from 95 would give 105, and a result above 100 wraps
    // to 0 instead of being cut to 100.
    const struct {
        int offset;
        int next;
    } cases[] = {{0, 10}, {10, 20}, {90, 100}, {100, 0}, {95, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Background::NextPlacedItemOffset(c.offset), c.next) << "after " << c.offset;

    // Twelve additions after loading: the caller places each at the advanced offset.
    std::vector<int> offsets;
    // The fixture's load left the offset at 0, so the first addition lands on 10. The tenth
    // reaches 100, the eleventh wraps to 0 and the twelfth is back at 10.
    for (int i = 0; i < 12; ++i) {
        background->AddObject(Item(i % 2 ? Star : LetterA), {1, 1, 1, 1});
        offsets.push_back(background->LastPlacedItemOffset);
    }
    EXPECT_EQ(offsets, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 0, 10}));
    background->AddTextBox(Item(SpeechBubble), {1, 1, 1, 1});
    EXPECT_EQ(background->LastPlacedItemOffset, 20) << "text boxes advance the same offset";

    background->Load(nullptr, true);
    EXPECT_EQ(background->LastPlacedItemOffset, 0) << "a load starts the sequence again";
}

TEST_F(BackgroundTest, NewAndEmptiedBackgroundsShowTheirPicturesAndNoEntities) {
    background->AddObject(Item(Cat), {1, 1, 1, 1});
    // The entity and the slot number give the load something to clear; without them the checks
    // below would pass on an untouched background.
    background->SlotId = 7;
    background->Load(nullptr, true);
    EXPECT_EQ(background->SlotId, 0);
    EXPECT_EQ(background->BackgroundImageId, Background::NewBackgroundImageId);
    EXPECT_EQ(background->backgroundImage->GetSprite()->Name(), Item(4100).ResourceName);
    EXPECT_TRUE(background->Entities().empty());
    EXPECT_FALSE(background->IsDirty);

    // Adding makes the background dirty again, so the last check shows that the reset itself
    // clears the flag.
    background->AddObject(Item(Cat), {1, 1, 1, 1});
    EXPECT_TRUE(background->IsDirty);
    background->ResetAllObjects();
    EXPECT_EQ(background->BackgroundImageId, Background::EmptyBackgroundImageId);
    EXPECT_TRUE(background->Entities().empty());
    EXPECT_FALSE(background->IsDirty);
}

TEST_F(BackgroundTest, EntitiesCatchTouchesByTheirKindAndAreNamedAfterTheirItem) {
    const struct {
        int32_t typeId;
        float threshold;
    } cases[] = {{LetterA, 0.0f}, {Cat, 0.5f}, {SpeechBubble, 0.5f}};
    for (const auto& c : cases) {
        const BackgroundData& item = Item(c.typeId);
        // The item's kind decides which of the two methods builds the entity; both return it as an
        // Entity pointer, so the checks below serve both.
        Entity* entity = item.BackgroundType == BackgroundType::TextBox
                             ? background->AddTextBox(item, {1, 1, 1, 1})
                             : background->AddObject(item, {1, 1, 1, 1});
        ASSERT_NE(entity, nullptr);
        EXPECT_EQ(entity->GetImage()->AlphaHitTestMinimumThreshold(), c.threshold) << c.typeId;
        EXPECT_EQ(entity->GetNode()->Name(), "Entity_" + std::to_string(c.typeId));
        EXPECT_EQ(entity->GetImage()->GetSprite()->Name(), item.ResourceName);
    }
}

TEST_F(BackgroundTest, SelectionMovesTheEntityLastAndSavesInThatOrder) {
    Entity* letter = background->AddObject(Item(LetterA), {1, 0, 0, 1});
    Entity* cat = background->AddObject(Item(Cat), {1, 1, 1, 1});
    Entity* box = background->AddTextBox(Item(SpeechBubble), {1, 1, 1, 1});
    letter->GetNode()->Rect().SetLocalRotation(-30);
    cat->GetNode()->Rect().SetLocalScale({-1.2f, 1.2f});

    // The letter was added first, so the move to the end is visible: letter, cat, box becomes cat,
    // box, letter. The saved record is expected in this new order, which puts the letter at index
    // 2.
    background->OnEntitySelected(letter);
    EXPECT_EQ(background->Entities(), (std::vector<Entity*>{cat, box, letter}));
    EXPECT_EQ(background->LastSelectedEntity(), letter);
    EXPECT_EQ(background->LastColorChangedAlphabet.Get(), letter);

    background->SlotId = 3;
    const SaveDataBackground record = background->GetSaveData();
    EXPECT_EQ(record.slotId, 3);
    ASSERT_EQ(record.entities.size(), 3u);
    EXPECT_EQ(record.entities[0].typeId, Cat);
    EXPECT_EQ(record.entities[0].scaleX, -1.2f);
    EXPECT_EQ(record.entities[2].typeId, LetterA);
    EXPECT_FLOAT_EQ(record.entities[2].rotateAngle, 330.0f) << "-30 degrees is stored as 330";
    EXPECT_EQ(record.entities[2].color.ToColor(), (engine::Color{1, 0, 0, 1}))
        << "the own colour, not the dimmed one";

    background->Load(&record, true);
    // Type ids are compared because the load creates new entities; the pointers taken before it
    // can't be used to check the order.
    std::vector<int32_t> loaded;
    for (Entity* entity : background->Entities()) loaded.push_back(entity->TypeId());
    EXPECT_EQ(loaded, (std::vector<int32_t>{Cat, SpeechBubble, LetterA}));
    EXPECT_EQ(background->GetSaveData(), record) << "a loaded record saves unchanged";
    EXPECT_FALSE(background->IsDirty);
}

TEST_F(BackgroundTest, RemovedAndRecolouredEntitiesFollowTheLastLetterAndTextBox) {
    background->ChangeAlphabetColor({0, 1, 0, 1});
    background->ChangeTextBoxColor({0, 1, 0, 1});
    EXPECT_FALSE(background->IsDirty) << "nothing to recolour yet";

    Entity* letter = background->AddObject(Item(LetterA), {1, 1, 1, 1});
    Entity* box = background->AddTextBox(Item(SpeechBubble), {1, 1, 1, 1});
    // The two additions made the background dirty. Clearing the flag here lets the check below
    // prove that recolouring sets it.
    background->IsDirty = false;
    background->ChangeAlphabetColor({0, 1, 0, 1});
    background->ChangeTextBoxColor({0, 0, 1, 1});
    EXPECT_EQ(letter->OriginalColor(), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(box->OriginalColor(), (engine::Color{0, 0, 1, 1}));
    EXPECT_TRUE(background->IsDirty);

    // Selecting the letter first makes it both the last selected entity and the last recoloured
    // letter, so the removal has references to clear.
    background->OnEntitySelected(letter);
    background->RemoveEntity(letter);
    // The checks look at the background after the end of the frame has run, not straight after the
    // removal call.
    engine::World::Instance().RunEndOfFrame();
    EXPECT_EQ(background->Entities(), (std::vector<Entity*>{box}));
    EXPECT_EQ(background->LastSelectedEntity(), nullptr);
    EXPECT_EQ(background->LastColorChangedAlphabet.Get(), nullptr);
    EXPECT_EQ(background->Menu()->GetEntity(), nullptr);
    background->ChangeAlphabetColor({1, 0, 0, 1});  // the deleted letter: nothing happens
}

}  // namespace
