/*
 * Runs each row of a table of editor steps through the same undo and redo check. A row first
 * prepares the background, then takes one step through catalogue taps, the picker, typed text, a
 * drag or a key. The test compares the background's save record before the step, after it, after
 * undo and after redo. Frames are run between the actions because the widgets need them to react,
 * so the order of calls and frames inside a row matters.
 */
#include <functional>
#include <iterator>

#include "core/CommandHistory.h"
#include "editor_ui/CategoryButton.h"
#include "editor_ui/Item.h"
#include "editor_ui/Items.h"
#include "editor_ui/SubMenuTab.h"
#include "editor_ui/UniColorPicker.h"
#include "engine/widgets/InputField.h"
#include "game/scene/ManipulationFixture.h"
#include "platform/UIButton.h"

namespace {

// The scene editor on a new background, driven through its catalogue, picker and buttons.
class EditorUndoTest : public ManipulationFixture {
  public:
    using ManipulationFixture::Centre;
    using ManipulationFixture::Drag;
    using ManipulationFixture::Frame;
    using ManipulationFixture::Frames;
    using ManipulationFixture::Key;
    using ManipulationFixture::Tap;

    // Lists the category `type` and taps the catalogue widget of `typeId`.
    void TapItem(BackgroundType type, int32_t typeId) {
        // The enum value is the index of the tab button, so the buttons must stand in the order of
        // BackgroundType. The frame after the click lets the category be listed before its widget
        // is looked up by name.
        SubMenu* menus = Menus();
        menus->backgroundTab->buttons[static_cast<size_t>(type)]->OnClicked();
        Frame();
        engine::Node* widget = menus->backgroundTab->items->GetNode()->FindDescendant(
            "Item_" + std::to_string(typeId));
        // A fatal assertion leaves only this helper, not the test that called it; the test is
        // marked as failed but its following lines still run.
        ASSERT_NE(widget, nullptr) << "no widget for " << typeId;
        // A pooled widget holds one item behaviour per kind; the kind listed is the enabled one.
        for (::Item* item : widget->GetComponents<::Item>())
            if (item->Enabled()) item->OnClicked();
        Frame();
    }
    // The entity of `typeId` on the editing background, or null.
    Entity* Placed(int32_t typeId) const {
        // Gives the first match, so a second entity of the same type would go unnoticed. Steps
        // that use the result rely on their setUp having placed the entity.
        for (Entity* entity : EditingBackground()->Entities())
            if (entity->TypeId() == typeId) return entity;
        return nullptr;
    }

    // Each id has to belong to the category it is tapped in, such as Star under Object and Box
    // under TextBox. They are public, like the using declarations above, because the lambdas of
    // the table stand outside the class.
    static constexpr int32_t Picture = 1602;
    static constexpr int32_t Star = 200000100;
    static constexpr int32_t LetterA = 100006500;
    static constexpr int32_t Box = 300000100;
};

// What setUp does is not part of the undo check, while step must change the record and leave
// exactly one undo entry. The name becomes part of the test's name, so it must be unique and made
// of letters, digits or underscores.
struct EditorStepCase {
    const char* name;
    std::function<void(EditorUndoTest&)> setUp;
    std::function<void(EditorUndoTest&)> step;
};

const EditorStepCase editorSteps[] = {
    {"PictureChosen", [](EditorUndoTest&) {},
     [](EditorUndoTest& t) {
         t.TapItem(BackgroundType::BackgroundImage, EditorUndoTest::Picture);
     }},
    {"ObjectPlaced", [](EditorUndoTest&) {},
     [](EditorUndoTest& t) { t.TapItem(BackgroundType::Object, EditorUndoTest::Star); }},
    {"LetterRecolouredWithThePicker",
     [](EditorUndoTest& t) { t.TapItem(BackgroundType::Alphabet, EditorUndoTest::LetterA); },
     [](EditorUndoTest&) {
         // The letter is not tapped again, so the recolouring relies on the state in which placing
         // it left the editor. Choosing the preset and confirming it must together make a single
         // undo entry.
         UniColorPicker* picker = UniColorPicker::Instance();
         picker->Open(BackgroundType::Alphabet);
         EditorUndoTest::Frames(20);
         picker->OnClickPalettePreset(3);
         picker->OnClickYes();
         EditorUndoTest::Frames(20);
     }},
    {"TextBoxRetyped",
     [](EditorUndoTest& t) { t.TapItem(BackgroundType::TextBox, EditorUndoTest::Box); },
     [](EditorUndoTest& t) {
         // The tap has to focus the field before text is injected, and a frame must pass for the
         // text to be taken in. Ending the input and running two more frames completes the edit,
         // which counts as one step however many characters were typed.
         Entity* box = t.Placed(EditorUndoTest::Box);
         EditorUndoTest::Tap(EditorUndoTest::Centre(box));
         auto* field = box->GetNode()->GetComponent<engine::InputField>();
         ASSERT_TRUE(field->IsFocused());
         engine::Input::InjectText("Hi");
         EditorUndoTest::Frame();
         field->DeactivateInputField();
         EditorUndoTest::Frames(2);
     }},
    {"ObjectDragged",
     [](EditorUndoTest& t) { t.TapItem(BackgroundType::Object, EditorUndoTest::Star); },
     [](EditorUndoTest& t) {
         // The drag must leave the star in a different place, or the record would not change and
         // the test would stop at its comparison.
         EditorUndoTest::Drag(EditorUndoTest::Centre(t.Placed(EditorUndoTest::Star)), {-200, 100});
     }},
    {"ObjectDeletedWithTheKey",
     [](EditorUndoTest& t) { t.TapItem(BackgroundType::Object, EditorUndoTest::Star); },
     [](EditorUndoTest&) { EditorUndoTest::Key(engine::KeyCode::Delete); }},
};

// The parameter is an index into editorSteps; the test body and the name generator both look the
// row up with it.
class EditorStepTest : public EditorUndoTest, public ::testing::WithParamInterface<size_t> {};

// Each kind of step of the scene editor, taken through the editor's own widgets: undone and
// redone with the tool buttons it gives back exactly the background's record before and after,
// and leaves the background with changes to save.
TEST_P(EditorStepTest, UndoneAndRedoneGivesBackTheExactRecord) {
    const EditorStepCase& c = editorSteps[GetParam()];
    Background* editing = EditNewBackground();
    c.setUp(*this);
    // Drops the entries made by setUp, so the count checked later belongs to the step alone. The
    // start record is taken after setUp for the same reason.
    editing->history.Clear();
    const SaveDataBackground start = editing->GetSaveData();
    c.step(*this);
    Frame();
    const SaveDataBackground after = editing->GetSaveData();
    // Without a change in the record, the comparisons after undo and redo would hold even if the
    // buttons did nothing.
    ASSERT_NE(after, start);
    EXPECT_EQ(editing->history.UndoCount(), 1u);
    SubMenu* menus = Menus();
    // Cleared by hand so that a true value afterwards can come only from the undo; the same is
    // done before the redo.
    editing->IsDirty = false;
    ASSERT_TRUE(menus->undoButton->GetNode()->ActiveInHierarchy());
    Tap(Centre(menus->undoButton->GetNode()));
    EXPECT_EQ(editing->GetSaveData(), start);
    EXPECT_TRUE(editing->IsDirty) << "an undone step is a change to save";
    editing->IsDirty = false;
    ASSERT_TRUE(menus->redoButton->GetNode()->ActiveInHierarchy());
    Tap(Centre(menus->redoButton->GetNode()));
    EXPECT_EQ(editing->GetSaveData(), after);
    EXPECT_TRUE(editing->IsDirty);
}

// The range excludes its end and follows the size of the table, so a new row in editorSteps
// becomes a test without a change here.
INSTANTIATE_TEST_SUITE_P(EveryKind, EditorStepTest,
                         ::testing::Range<size_t>(0, std::size(editorSteps)),
                         [](const auto& info) { return editorSteps[info.param].name; });

}  // namespace
