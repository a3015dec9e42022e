/*
 * Plays injected pointer input through the booted main scene and checks how entities are selected,
 * dragged, held on the screen and shut out by the background lock. Some tests work on a new
 * editing background, others on the studio, where drags are also read back from SaveData. Add and
 * PlaceCharacter set a position and run a frame, after which Centre gives the screen point for the
 * next Tap or Drag. Selection is read from the background's LastSelectedEntity, for characters
 * placed on the studio too.
 */
#include <cmath>

#include "engine/widgets/InputField.h"
#include "game/scene/ManipulationFixture.h"
#include "scene/DragHandler.h"
#include "scene/LockButton.h"

namespace {

using DragHandlerTest = ManipulationFixture;

// Passes on a null result, so a test can assert that an entity is draggable at all.
DragHandler* HandlerOf(const Entity* entity) {
    return entity->GetNode()->GetComponent<DragHandler>();
}

TEST_F(DragHandlerTest, EditingBackgroundEntitiesAreSelectedAndDraggedByTheFinger) {
    Background* editing = EditNewBackground();
    Entity* cat = Add(editing, Cat, {-500, 0});
    Entity* letter = Add(editing, LetterI, {-700, -250});
    ASSERT_NE(HandlerOf(cat), nullptr) << "added by the background, which allows dragging";
    // The cat was added first and starts below the letter; without this the index of 1 after the
    // drag would not show that it was raised.
    ASSERT_EQ(cat->GetNode()->SiblingIndex(), 0);

    // Held off-centre: the entity keeps where the finger holds it.
    const engine::Vec2 grab = Centre(cat) + engine::Vec2{20, -15};
    const engine::Vec2 before = cat->GetNode()->Rect().AnchoredPosition();
    // Cleared after both items are added, so that a true value below comes from this drag.
    editing->IsDirty = false;
    Drag(grab, {150, 80});
    EXPECT_EQ(editing->LastSelectedEntity(), cat);
    EXPECT_TRUE(HandlerOf(cat)->IsSelected());
    EXPECT_EQ(cat->GetNode()->SiblingIndex(), 1) << "drawn above its siblings";
    // The move must equal the finger's own (150, 80). Centring the cat on the finger would add the
    // grab offset of (20, -15) and give (170, 65).
    const engine::Vec2 moved = cat->GetNode()->Rect().AnchoredPosition() - before;
    EXPECT_NEAR(moved.x, 150, 1e-3f);
    EXPECT_NEAR(moved.y, 80, 1e-3f);
    EXPECT_TRUE(editing->IsDirty) << "the drag's end marks the background";

    // Selecting another entity clears the first handler's selection.
    Tap(Centre(letter));
    EXPECT_EQ(editing->LastSelectedEntity(), letter);
    EXPECT_FALSE(HandlerOf(cat)->IsSelected());
    EXPECT_TRUE(HandlerOf(letter)->IsSelected());
}

// Neither copy is given a position here, so the gap on both axes has to come from the placement
// that AddCharacter leads to.
TEST_F(DragHandlerTest, CopiesOfOneCharacterArePlacedVisiblyApart) {
    SaveDataCharacter character;
    character.name = "Character";
    const SaveDataCharacter stored = SaveData::Instance()->SaveCharacterSlot(character);
    Entity* first = studio->AddCharacter(stored);
    Entity* second = studio->AddCharacter(stored);
    ASSERT_TRUE(first && second);
    Frame();
    const engine::Vec2 a = first->GetNode()->Rect().WorldPosition();
    const engine::Vec2 b = second->GetNode()->Rect().WorldPosition();
    EXPECT_GE(std::abs(b.x - a.x), 20.0f) << "screen pixels between the copies";
    EXPECT_GE(std::abs(b.y - a.y), 20.0f);
}

TEST_F(DragHandlerTest, TwoFingersNeitherSelectNorMove) {
    Background* editing = EditNewBackground();
    Entity* cat = Add(editing, Cat, {-500, 0});
    Entity* letter = Add(editing, LetterI, {-750, -250});
    // With the letter selected beforehand, a wrong selection of the cat and a plain deselection
    // would both show at the end.
    editing->OnEntitySelected(letter);
    const engine::Vec2 position = cat->GetNode()->Rect().AnchoredPosition();
    // Both fingers go down on the cat and move together.
    const engine::Vec2 c = Centre(cat);
    // Both presses go in before a single Frame, so no frame sees one finger alone, which would be
    // an ordinary press on the cat.
    engine::Input::InjectPointerDown(1, c + engine::Vec2{-20, 0});
    engine::Input::InjectPointerDown(2, c + engine::Vec2{20, 0});
    Frame();
    // The gap stays at 40 pixels while the pair travels 100, so this is a pure move without any
    // pinch; at i = 10 the fingers reach 80 and 120, where they are lifted.
    for (int i = 1; i <= 10; ++i) {
        engine::Input::InjectPointerMove(1, c + engine::Vec2{-20 + 10.0f * i, 0});
        engine::Input::InjectPointerMove(2, c + engine::Vec2{20 + 10.0f * i, 0});
        Frame();
    }
    engine::Input::InjectPointerUp(1, c + engine::Vec2{80, 0});
    engine::Input::InjectPointerUp(2, c + engine::Vec2{120, 0});
    Frame();
    EXPECT_EQ(editing->LastSelectedEntity(), letter);
    EXPECT_EQ(cat->GetNode()->Rect().AnchoredPosition(), position);
}

TEST_F(DragHandlerTest, ADraggedTextBoxDoesNotStartEditing) {
    Background* editing = EditNewBackground();
    Entity* box = Add(editing, SpeechBubble, {-400, 0});
    auto* field = box->GetNode()->GetComponent<engine::InputField>();
    const engine::Vec2 from = Centre(box);
    // Drag is not used because the handler and the field must be inspected while the finger is
    // still down.
    engine::Input::InjectPointerDown(0, from);
    Frame();
    for (int i = 1; i <= 5; ++i) {
        engine::Input::InjectPointerMove(0, from + engine::Vec2{20.0f * i, 0});
        Frame();
    }
    EXPECT_TRUE(HandlerOf(box)->IsDragging());
    EXPECT_FALSE(field->Enabled()) << "switched off for the drag";
    engine::Input::InjectPointerUp(0, from + engine::Vec2{100, 0});
    Frame();
    EXPECT_FALSE(field->IsFocused()) << "lifting the finger does not open the keyboard";
    // The field is required to be back one frame after the release frame, whose own check is that
    // the release did not focus it.
    Frame();
    EXPECT_TRUE(field->Enabled()) << "given back after the drag";
    Tap(Centre(box));
    EXPECT_TRUE(field->IsFocused()) << "a plain tap still edits the text";
}

TEST_F(DragHandlerTest, StudioStoresDragsOfObjectsAndPlacedCharacters) {
    Background* studioBackground = StudioBackground();
    ASSERT_NE(studioBackground->SlotId, 0) << "the first start shows a saved background";
    Entity* cat = Add(studioBackground, Cat, {-500, 0});
    Entity* character = PlaceCharacter({300, -100});
    ASSERT_NE(HandlerOf(character), nullptr);

    // From (-500, 0) the drag by (100, 50) must be stored as (-400, 50), in the record of the
    // background's own slot.
    Drag(Centre(cat), {100, 50});
    const auto saved = SavedStudioEntity(studioBackground->SlotId, Cat);
    ASSERT_TRUE(saved);
    EXPECT_NEAR(saved->positionX, -400, 1e-3f);
    EXPECT_NEAR(saved->positionY, 50, 1e-3f);

    // The character root draws at half size: a finger move of 100 pixels is 200 of its units.
    Drag(Centre(character), {-100, 0});
    EXPECT_EQ(studioBackground->LastSelectedEntity(), character);
    // Placed characters are stored in mainStudio, apart from the background's slot, so the cat
    // dragged above does not add to this count.
    ASSERT_EQ(SaveData::Instance()->mainStudio.entities.size(), 1u);
    // The character starts at 300 and moves by -200 units, which leaves 100.
    EXPECT_NEAR(SaveData::Instance()->mainStudio.entities[0].positionX, 100, 1e-3f);
}

TEST_F(DragHandlerTest, DraggedBeyondTheScreenTheEntityKeepsItsCentreOnIt) {
    Background* editing = EditNewBackground();
    Entity* cat = Add(editing, Cat, {-500, 0});
    Drag(Centre(cat), {-3000, 2500});
    const engine::Vec2 centre = Centre(cat);
    // Each axis is limited on its own: x stops at the left edge and y at the screen height of
    // 1080, within a pixel.
    EXPECT_NEAR(centre.x, 0, 1);
    EXPECT_NEAR(centre.y, float(engine::Screen::Height()), 1);
    // The centre now sits in a corner, so the tap goes 20 pixels inwards on both axes to land on
    // the part still showing.
    Tap(Centre(cat) + engine::Vec2{20, -20});
    EXPECT_EQ(editing->LastSelectedEntity(), cat) << "still within reach";
}

TEST_F(DragHandlerTest, BackgroundLockKeepsOnlyPlacedCharactersPickable) {
    SubMenu* subMenu = Menus();
    ASSERT_NE(subMenu, nullptr);
    LockButton* lock = subMenu->backgroundLockButton;
    ASSERT_NE(lock, nullptr);
    // The studio must hold the very button tapped below, or its state would say nothing about what
    // the studio allows.
    ASSERT_EQ(studio->backgroundLock.Get(), lock);
    EXPECT_FALSE(lock->IsLocked());
    Background* studioBackground = StudioBackground();
    Entity* cat = Add(studioBackground, Cat, {-500, 0});
    Entity* character = PlaceCharacter({300, -100});

    // Switching the lock on while a background entity is selected deselects it.
    Tap(Centre(cat));
    ASSERT_EQ(studioBackground->LastSelectedEntity(), cat);
    Tap(Centre(lock->GetNode()));
    EXPECT_TRUE(lock->IsLocked());
    EXPECT_TRUE(lock->locked->ActiveSelf());
    EXPECT_FALSE(lock->unlocked->ActiveSelf());
    EXPECT_EQ(lock->handle->Rect().AnchorMin(), LockButton::LockedAnchor);
    EXPECT_EQ(lock->handle->Rect().AnchoredPosition(), LockButton::LockedPosition);
    EXPECT_EQ(studioBackground->LastSelectedEntity(), nullptr);
    EXPECT_FALSE(cat->IsSelected());

    // Locked: a background object cannot be picked or moved, a placed character can.
    const engine::Vec2 catPosition = cat->GetNode()->Rect().AnchoredPosition();
    Drag(Centre(cat), {100, 0});
    EXPECT_EQ(studioBackground->LastSelectedEntity(), nullptr);
    EXPECT_EQ(cat->GetNode()->Rect().AnchoredPosition(), catPosition);
    // The refusal holds for a direct call as well, not just for pointer input.
    EXPECT_FALSE(studio->OnEntitySelected(cat));
    Tap(Centre(character));
    EXPECT_EQ(studioBackground->LastSelectedEntity(), character);
    Tap(Centre(cat));
    EXPECT_EQ(studioBackground->LastSelectedEntity(), nullptr) << "a locked tap deselects all";

    // Unlocked again: the object is pickable.
    Tap(Centre(lock->GetNode()));
    EXPECT_FALSE(lock->IsLocked());
    EXPECT_EQ(lock->handle->Rect().AnchorMin(), LockButton::UnlockedAnchor);
    EXPECT_EQ(lock->handle->Rect().AnchoredPosition(), LockButton::UnlockedPosition);
    Tap(Centre(cat));
    EXPECT_EQ(studioBackground->LastSelectedEntity(), cat);

    // Locking over a selected character keeps it selected.
    Tap(Centre(character));
    // The same tap cleared the selected cat earlier; what the lock clears depends on the kind of
    // entity selected.
    Tap(Centre(lock->GetNode()));
    EXPECT_EQ(studioBackground->LastSelectedEntity(), character);
}

TEST_F(DragHandlerTest, LockNeverRefusesAPlacedCharacterWhoseSlotIdIsABackgroundId) {
    // The id has to exist in the background table, otherwise there is no clash to test.
    ASSERT_NE(BackgroundData::Find(1500), nullptr);
    LockButton* lock = Menus()->backgroundLockButton;
    SaveDataCharacter record;
    record.name = "Character";
    // The record is filled in by hand instead of through SaveCharacterSlot, so that its slot id
    // can be made equal to the background id.
    record.slotId = 1500;
    Entity* character = studio->AddCharacter(record);
    ASSERT_NE(character, nullptr);
    Frame();
    Tap(Centre(lock->GetNode()));
    ASSERT_TRUE(lock->IsLocked());
    // A lock that judged entities by looking their id up in the background table alone would take
    // this character for a background object and ignore the tap.
    Tap(Centre(character));
    EXPECT_EQ(StudioBackground()->LastSelectedEntity(), character);
}

}  // namespace
