#include <functional>
#include <iterator>
#include <string>

#include "core/CommandHistory.h"
#include "engine/widgets/InputField.h"
#include "game/scene/ManipulationFixture.h"
#include "platform/UIButton.h"
#include "scene/TextBox.h"

namespace {

// What the studio has stored: the slot it shows, that slot's record, and the placed characters.
struct StoredStudio {
    int32_t selectedSlotId = 0;
    std::string background;
    std::string placed;
    bool operator==(const StoredStudio&) const = default;
};

std::ostream& operator<<(std::ostream& out, const StoredStudio& s) {
    return out << "slot " << s.selectedSlotId << " " << s.background << " placed " << s.placed;
}

// A studio of an object, a letter, a text box and a placed character, each stored.
class StudioUndoTest : public ManipulationFixture {
  public:
    using ManipulationFixture::Centre;
    using ManipulationFixture::Drag;
    using ManipulationFixture::Frame;
    using ManipulationFixture::Frames;
    using ManipulationFixture::Key;
    using ManipulationFixture::Menus;
    using ManipulationFixture::Pinch;
    using ManipulationFixture::Tap;
    using ManipulationFixture::Wait;

    void SetUp() override {
        ManipulationFixture::SetUp();
        Background* shown = StudioBackground();
        ASSERT_NE(shown->SlotId, 0) << "the first start shows a saved background";
        slotId = shown->SlotId;
        cat = Add(shown, Cat, {-500, 0});
        letter = Add(shown, LetterI, {-700, -200});
        box = Add(shown, SpeechBubble, {-300, 250});
        character = PlaceCharacter({300, -100});
        studio->SaveEntities();
        shown->history.Clear();
        Frame();
    }

    StoredStudio Stored() const {
        SaveData* saveData = SaveData::Instance();
        StoredStudio s;
        s.selectedSlotId = saveData->mainStudio.selectedBackgroundSlotId;
        if (const auto record = saveData->GetBackgroundSaveData(slotId))
            s.background = record->ToJson().dump();
        nlohmann::ordered_json placed = nlohmann::ordered_json::array();
        for (const SaveDataEntity& e : saveData->mainStudio.entities) placed.push_back(e.ToJson());
        s.placed = placed.dump();
        return s;
    }
    CommandHistory& History() const { return StudioBackground()->history; }
    SelectedObjectMenu* Menu() const { return StudioBackground()->Menu(); }
    // Selects `entity` as a touch would, before the step is taken.
    void Select(Entity* entity) {
        studio->OnEntitySelected(entity);
        Frame();
    }
    // Taps the sub-menu's undo or redo button.
    void TapTool(UIButton* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->GetNode()->ActiveInHierarchy());
        Tap(Centre(button->GetNode()));
    }

    int32_t slotId = 0;
    Entity* cat = nullptr;
    Entity* letter = nullptr;
    Entity* box = nullptr;
    Entity* character = nullptr;
};

// Every kind of studio step, taken by touch, mouse or key.
struct StudioStepCase {
    const char* name;
    // The entity selected before the step (a selection reorders the stored list), or none.
    Entity* StudioUndoTest::*selected;
    std::function<void(StudioUndoTest&)> step;
};

const StudioStepCase studioSteps[] = {
    {"ObjectDragged", &StudioUndoTest::cat,
     [](StudioUndoTest& t) {
         StudioUndoTest::Drag(StudioUndoTest::Centre(t.cat), {100, 50});
     }},
    {"PlacedCharacterDragged", &StudioUndoTest::character,
     [](StudioUndoTest& t) {
         StudioUndoTest::Drag(StudioUndoTest::Centre(t.character), {-100, 0});
     }},
    {"ObjectPinchedLarger", &StudioUndoTest::cat,
     [](StudioUndoTest& t) { StudioUndoTest::Pinch(StudioUndoTest::Centre(t.cat), 100); }},
    {"BurstOfWheelNotches", &StudioUndoTest::cat,
     [](StudioUndoTest& t) {
         engine::Input::InjectPointerMove(0, StudioUndoTest::Centre(t.cat));
         StudioUndoTest::Frame();
         for (int i = 0; i < 3; ++i) {
             engine::Input::InjectWheel({0, 1});
             StudioUndoTest::Frame();
         }
         StudioUndoTest::Wait(1);
     }},
    {"RotationSliderDragged", &StudioUndoTest::cat,
     [](StudioUndoTest& t) {
         engine::Node* handle = t.Menu()->GetNode()->FindDescendant("RotateSliderHandle");
         StudioUndoTest::Drag(StudioUndoTest::Centre(handle), {-40, 0});
     }},
    {"TextBoxMirrored", &StudioUndoTest::box,
     [](StudioUndoTest& t) {
         StudioUndoTest::Tap(StudioUndoTest::Centre(t.Menu()->reverseButton->GetNode()));
     }},
    {"TextBoxRetyped", &StudioUndoTest::box,
     [](StudioUndoTest& t) {
         StudioUndoTest::Tap(StudioUndoTest::Centre(t.box));
         auto* field = t.box->GetNode()->GetComponent<engine::InputField>();
         ASSERT_TRUE(field->IsFocused());
         engine::Input::InjectText("Hi");
         StudioUndoTest::Frame();
         field->DeactivateInputField();
         StudioUndoTest::Frames(2);
     }},
    {"LetterDeletedWithTheButton", &StudioUndoTest::letter,
     [](StudioUndoTest& t) {
         StudioUndoTest::Tap(StudioUndoTest::Centre(t.Menu()->deleteButton->GetNode()));
     }},
    {"PlacedCharacterDeletedWithTheKey", &StudioUndoTest::character,
     [](StudioUndoTest&) { StudioUndoTest::Key(engine::KeyCode::Delete); }},
    {"ResetAll", nullptr,
     [](StudioUndoTest&) { StudioUndoTest::Menus()->OnClickedAllResetButton(); }},
};

class StudioStepTest : public StudioUndoTest, public ::testing::WithParamInterface<size_t> {};

// One gesture is one step, and the undo and redo buttons give back exactly what was stored
// before and after it, each button shown only while it has a step to take.
TEST_P(StudioStepTest, UndoneAndRedoneGivesBackTheExactStoredStudio) {
    const StudioStepCase& c = studioSteps[GetParam()];
    SubMenu* menus = Menus();
    if (c.selected) Select(this->*c.selected);
    const StoredStudio start = Stored();
    EXPECT_FALSE(menus->undoButton->GetNode()->ActiveSelf());
    c.step(*this);
    Frame();
    const StoredStudio after = Stored();
    ASSERT_NE(after, start);
    EXPECT_EQ(History().UndoCount(), 1u);
    EXPECT_FALSE(menus->redoButton->GetNode()->ActiveSelf());
    TapTool(menus->undoButton);
    EXPECT_EQ(Stored(), start);
    EXPECT_FALSE(menus->undoButton->GetNode()->ActiveSelf());
    TapTool(menus->redoButton);
    EXPECT_EQ(Stored(), after);
    EXPECT_FALSE(menus->redoButton->GetNode()->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(EveryKind, StudioStepTest,
                         ::testing::Range<size_t>(0, std::size(studioSteps)),
                         [](const auto& info) { return studioSteps[info.param].name; });

// An object moved and then deleted: undoing the deletion brings it back where it was in the
// list and the drawing order, and the older move still finds it.
TEST_F(StudioUndoTest, ADeletedObjectBroughtBackKeepsItsPlaceAndItsOlderSteps) {
    Select(cat);
    const StoredStudio start = Stored();
    Drag(Centre(cat), {100, 50});
    const StoredStudio moved = Stored();
    const int sibling = cat->GetNode()->SiblingIndex();
    Key(engine::KeyCode::Delete);
    ASSERT_EQ(StudioBackground()->Entities().size(), 2u);

    History().Undo();
    Frame();
    EXPECT_EQ(Stored(), moved);
    const auto entities = StudioBackground()->Entities();
    ASSERT_EQ(entities.size(), 3u);
    EXPECT_EQ(entities.back()->TypeId(), Cat);
    EXPECT_EQ(entities.back()->GetNode()->SiblingIndex(), sibling);
    History().Undo();
    EXPECT_EQ(Stored(), start);
    History().Redo();
    History().Redo();
    Frame();
    EXPECT_EQ(StudioBackground()->Entities().size(), 2u);
}

// Undoing reset-all brings back the old background and the placed characters, and older steps
// on them work again.
TEST_F(StudioUndoTest, UndoingResetAllBringsTheStudioAndItsOlderStepsBack) {
    Select(character);
    const StoredStudio start = Stored();
    Drag(Centre(character), {-100, 0});
    Menus()->OnClickedAllResetButton();
    Frame();
    EXPECT_EQ(SaveData::Instance()->mainStudio.selectedBackgroundSlotId, 0);
    History().Undo();
    Frame();
    History().Undo();
    EXPECT_EQ(Stored(), start);
}

// A deleted placed character whose saved character was deleted meanwhile cannot come back: the
// step is skipped with a log line, nothing else changes, and the steps before it still work.
TEST_F(StudioUndoTest, AStepWhoseCharacterIsNoLongerSavedIsSkippedWithALogLine) {
    Select(cat);
    const StoredStudio start = Stored();
    Drag(Centre(cat), {100, 50});
    Select(character);
    const int32_t slot = character->TypeId();
    Key(engine::KeyCode::Delete);
    ASSERT_TRUE(studio->PlacedCharacters().empty());
    SaveData::Instance()->RemoveCharacterSlot(slot);
    engine::Log::Clear();
    History().Undo();
    Frame();
    EXPECT_TRUE(engine::Log::Contains("cannot be brought back; the step is skipped"));
    EXPECT_TRUE(studio->PlacedCharacters().empty());
    History().Undo();
    EXPECT_EQ(Stored().background, start.background) << "the move before it is undone";
    History().Redo();
    History().Redo();
    EXPECT_TRUE(engine::Log::Contains("is no longer there; the step is skipped"));
}

TEST_F(StudioUndoTest, ChoosingAnotherBackgroundStartsTheStudioHistoryAfresh) {
    Select(cat);
    Drag(Centre(cat), {100, 50});
    ASSERT_TRUE(History().CanUndo());
    const auto record = SaveData::Instance()->GetBackgroundSaveData(slotId);
    studio->SetBackground(&*record);
    EXPECT_FALSE(History().CanUndo());
}

TEST_F(StudioUndoTest, KeysUndoAndRedoUnlessATextFieldTakesThem) {
    Select(cat);
    const StoredStudio start = Stored();
    Drag(Centre(cat), {100, 50});
    const StoredStudio moved = Stored();
    const auto chord = [](std::initializer_list<engine::KeyCode> keys) {
        for (engine::KeyCode key : keys) engine::Input::InjectKey(true, key);
        Frame();
        for (engine::KeyCode key : keys) engine::Input::InjectKey(false, key);
        Frame();
    };
    chord({engine::KeyCode::LeftControl, engine::KeyCode::Z});
    EXPECT_EQ(Stored(), start);
    chord({engine::KeyCode::LeftControl, engine::KeyCode::LeftShift, engine::KeyCode::Z});
    EXPECT_EQ(Stored(), moved);
    chord({engine::KeyCode::LeftControl, engine::KeyCode::Z});
    chord({engine::KeyCode::RightControl, engine::KeyCode::Y});
    EXPECT_EQ(Stored(), moved);
    chord({engine::KeyCode::Z});
    EXPECT_EQ(Stored(), moved) << "Z alone is no undo";

    Tap(Centre(box));
    ASSERT_TRUE(box->GetNode()->GetComponent<engine::InputField>()->IsFocused());
    chord({engine::KeyCode::LeftControl, engine::KeyCode::Z});
    EXPECT_TRUE(History().CanUndo()) << "the text field takes the keys";
}

// In the scene editor an undone step makes the background dirty again after a save, and a new
// editing session starts without steps.
TEST_F(StudioUndoTest, SceneEditorUndoMarksItDirtyAndEachSessionStartsAfresh) {
    Background* editing = EditNewBackground();
    Entity* object = Add(editing, Cat, {-400, 0});
    editing->OnEntitySelected(object);
    Frame();
    const SaveDataBackground start = editing->GetSaveData();
    Drag(Centre(object), {100, 0});
    editing->IsDirty = false;
    TapTool(Menus()->undoButton);
    EXPECT_EQ(editing->GetSaveData(), start);
    EXPECT_TRUE(editing->IsDirty);
    EXPECT_FALSE(History().CanUndo()) << "the studio's history is apart";
    EditNewBackground();
    EXPECT_FALSE(editing->history.CanRedo());
    EXPECT_FALSE(Menus()->redoButton->GetNode()->ActiveSelf());
}

}  // namespace
