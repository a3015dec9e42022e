/*
 * Tests the menu that scales, turns, mirrors and deletes the selected entity of a background, and
 * the pinch demonstration it can play. A typical test adds entities to a background, selects one
 * by tap or direct call, acts through the menu or injected pointer, wheel and key input, and then
 * reads back the entity, the menu or the saved data. Injected input and anything the menu follows
 * count only once a frame has run, so steps are separated by Frame, Frames or Wait. IsDirty is
 * cleared just before an action wherever the test needs to know that this action set it.
 */
#include <cmath>

#include "engine/render/Canvas.h"
#include "engine/render/Screen.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Slider.h"
#include "game/scene/ManipulationFixture.h"
#include "platform/UIButton.h"
#include "scene/DragHandler.h"
#include "scene/TextBox.h"

namespace {

using SelectedObjectMenuTest = ManipulationFixture;

// Local scale of an entity.
engine::Vec2 ScaleOf(const Entity* entity) {
    // A mirrored entity has a negative x here while y stays positive, so checks that care about
    // size alone read y.
    return entity->GetNode()->Rect().LocalScale();
}

TEST_F(SelectedObjectMenuTest, PinchStepsKeepTheMirrorAndStayWithinTheLimits) {
    Background* editing = EditNewBackground();
    Entity* cat = Add(editing, Cat, {-400, 0});
    Tap(Centre(cat));
    SelectedObjectMenu* menu = editing->Menu();
    ASSERT_EQ(menu->GetEntity(), cat);
    // A negative delta enlarges: the step is subtracted from the unsigned size, the result is held
    // within the limits and x gets its sign back. From -1.2 a step of -0.1 gives 1.2 + 0.1 = 1.3,
    // stored as -1.3. From 1.65 the same step would give 1.75 and stops at 1.7; from -0.55 a step
    // of 0.1 would give 0.45 and stops at 0.5.
    const struct {
        engine::Vec2 start;
        float delta;
        engine::Vec2 expected;
    } cases[] = {
        {{-1.2f, 1.2f}, -0.1f, {-1.3f, 1.3f}},  // larger, still mirrored
        {{1.2f, 1.2f}, 0.1f, {1.1f, 1.1f}},
        {{1.65f, 1.65f}, -0.1f, {1.7f, 1.7f}},
        {{-0.55f, 0.55f}, 0.1f, {-0.5f, 0.5f}},
        {{1.0f, 1.0f}, 0.0f, {1.0f, 1.0f}},  // no step: nothing changes
    };
    for (const auto& c : cases) {
        // Each case sets its own start, so the rows do not depend on their order.
        cat->GetNode()->Rect().SetLocalScale(c.start);
        editing->IsDirty = false;
        menu->UpdateEntityScale(c.delta);
        EXPECT_NEAR(ScaleOf(cat).x, c.expected.x, 1e-5f) << c.start.x << " by " << c.delta;
        EXPECT_NEAR(ScaleOf(cat).y, c.expected.y, 1e-5f) << c.start.x << " by " << c.delta;
        EXPECT_EQ(editing->IsDirty, c.delta != 0) << "a change marks the background dirty";
    }

    // Real fingers: spreading by 100 pixels makes the entity 0.1 larger, the menu follows with
    // its unsigned scale, and its buttons keep their size on the screen.
    cat->GetNode()->Rect().SetLocalScale({-1.2f, 1.2f});
    // The fingers land on the bare picture: lifting them is no tap that deselects.
    Pinch({700, 900}, 100);
    EXPECT_NEAR(ScaleOf(cat).x, -1.3f, 1e-3f);
    EXPECT_NEAR(ScaleOf(cat).y, 1.3f, 1e-3f);
    EXPECT_NEAR(menu->Rect().LocalScale().x, 1.3f, 1e-3f);
    // The button's own scale is the inverse of the menu's, about 0.77 at 1.3, so their product
    // stays 1.
    EXPECT_NEAR(menu->deleteButton->Rect().LocalScale().x * menu->Rect().LocalScale().x, 1, 1e-4f);
    EXPECT_NEAR(menu->rotateSlider->Rect().LocalScale().y * menu->Rect().LocalScale().y, 1, 1e-4f);
    // The mouse as one of the two: where it was before it went down does not count.
    engine::Input::InjectPointerMove(0, {1800, 100});
    // Lets the far-off mouse position be taken in before the pinch begins; if it counted as a
    // finger's start, the growth would not be the 0.1 expected below.
    Frame();
    cat->GetNode()->Rect().SetLocalScale({1, 1});
    Pinch({700, 900}, 100, 100, 0);
    EXPECT_NEAR(ScaleOf(cat).x, 1.1f, 1e-3f);
    // At 0.1 per 100 pixels this asks for 1.1 + 1.0 = 2.1, well past the upper limit.
    Pinch({700, 900}, 1000);
    EXPECT_FLOAT_EQ(ScaleOf(cat).y, SelectedObjectMenu::MaxScale);
    // Closing by 1400 pixels asks for 1.7 - 1.4 = 0.3, which is below the lower limit.
    Pinch({800, 900}, -1400, 1500);
    EXPECT_FLOAT_EQ(ScaleOf(cat).y, SelectedObjectMenu::MinScale);
    EXPECT_FLOAT_EQ(ScaleOf(cat).x, SelectedObjectMenu::MinScale);
    EXPECT_EQ(menu->GetEntity(), cat) << "two fingers never change the selection";
}

TEST_F(SelectedObjectMenuTest, SliderStepsAreSavedAsAnglesAndReadBack) {
    Background* editing = EditNewBackground();
    Entity* cat = Add(editing, Cat, {-400, 0});
    Entity* letter = Add(editing, LetterI, {-600, -200});
    SelectedObjectMenu* menu = editing->Menu();
    // One slider unit is 22.5 degrees in the negative direction, and the saved angle is brought
    // into 0 to 360. Value 2 is -45 and is saved as 315; value 1 is -22.5 and is saved as 337.5.
    const struct {
        float value;
        float saved;
    } cases[] = {{2, 315}, {-2, 45}, {1, 337.5f}, {8, 180}, {0, 0}};
    for (const auto& c : cases) {
        editing->OnEntitySelected(cat);
        editing->IsDirty = false;
        menu->rotateSlider->SetValue(c.value);
        EXPECT_FLOAT_EQ(cat->Save().rotateAngle, c.saved) << "slider value " << c.value;
        // The zero case accepts either state of the flag.
        EXPECT_TRUE(editing->IsDirty || c.value == 0);
        // Selecting something else and the entity again sets the slider back.
        editing->OnEntitySelected(letter);
        // The slider is filled from the entity's rotation on selection, so a value left over from
        // the letter would show here.
        editing->OnEntitySelected(cat);
        EXPECT_FLOAT_EQ(menu->rotateSlider->Value(), c.value == 8 ? -8 : c.value)
            << "180 degrees reads as either end";
    }
    // Angles outside 0 to 360 are accepted: -45 gives 45 / 22.5 = 2, and 405 is a full turn plus
    // 45, hence -2.
    EXPECT_FLOAT_EQ(SelectedObjectMenu::SliderValueForRotation(-45), 2);
    EXPECT_FLOAT_EQ(SelectedObjectMenu::SliderValueForRotation(405), -2);
}

TEST_F(SelectedObjectMenuTest, MenuFramesTheEntityAtLeastTwoHundredUnitsAndSitsAboveIt) {
    Background* editing = EditNewBackground();
    Entity* letter = Add(editing, LetterI, {-600, 0});
    Entity* box = Add(editing, SpeechBubble, {-300, 0});
    SelectedObjectMenu* menu = editing->Menu();
    // Narrow but tall, so that the minimum applies to the width while the height keeps the
    // entity's own size: each axis is raised separately.
    letter->GetNode()->Rect().SetSizeDelta({120, 260});

    editing->OnEntitySelected(letter);
    Frame();
    const engine::Vec2 letterSize = letter->GetNode()->Rect().Size();
    EXPECT_FLOAT_EQ(menu->Rect().SizeDelta().x, SelectedObjectMenu::MinSize);
    EXPECT_FLOAT_EQ(menu->Rect().SizeDelta().y,
                    std::max(letterSize.y, SelectedObjectMenu::MinSize));
    EXPECT_EQ(menu->sizeGuide->Rect().SizeDelta(), menu->Rect().SizeDelta());
    EXPECT_EQ(menu->GetCanvas()->SortingOrder(), letter->SortingOrder() + 1);
    EXPECT_TRUE(menu->GetCanvas()->Enabled());

    // A turned and mirrored box: the menu follows its centre but neither turns nor mirrors.
    box->GetNode()->Rect().SetLocalRotation(-45);
    box->GetNode()->Rect().SetLocalScale({-1.5f, 1.5f});
    editing->OnEntitySelected(box);
    Frame();
    // The size is the box's unscaled one. Its enlargement reaches the menu through the local scale
    // checked below, so it is not counted twice.
    EXPECT_EQ(menu->Rect().SizeDelta(), box->GetNode()->Rect().Size());
    EXPECT_NEAR((Centre(menu->GetNode()) - Centre(box)).Length(), 0, 1e-3f);
    EXPECT_EQ(menu->Rect().LocalRotation(), 0);
    EXPECT_EQ(menu->Rect().LocalScale(), (engine::Vec2{1.5f, 1.5f}));
    // Moved without selecting it again, so only the menu's update per frame can bring it along.
    box->GetNode()->Rect().SetAnchoredPosition({-200, 100});
    Frame();
    EXPECT_NEAR((Centre(menu->GetNode()) - Centre(box)).Length(), 0, 1e-3f) << "every frame";
}

// True when the node's rectangle lies wholly on the screen.
bool OnScreen(const engine::Node* node) {
    engine::Vec2 corners[4];
    node->Rect().WorldCorners(corners);
    // Checking the corners is enough, because a rectangle whose four corners lie inside the screen
    // lies inside it entirely. Half a pixel of slack absorbs rounding at the edges.
    for (const engine::Vec2& c : corners)
        if (c.x < -0.5f || c.y < -0.5f || c.x > engine::Screen::Width() + 0.5f ||
            c.y > engine::Screen::Height() + 0.5f)
            return false;
    return true;
}

TEST_F(SelectedObjectMenuTest, ControlsStayOnTheScreenBesideAnEntityAtItsEdge) {
    Background* editing = EditNewBackground();
    Entity* box = Add(editing, SpeechBubble, {0, 0});
    SelectedObjectMenu* menu = editing->Menu();
    editing->OnEntitySelected(box);
    Frame();
    engine::Node* remove = menu->deleteButton->GetNode();
    engine::Node* mirror = menu->reverseButton->GetNode();
    // The home places are read while the box is in the middle, after a frame has laid out the menu
    // and before anything pushes the controls inwards.
    const engine::Vec2 homeRemove = remove->Rect().AnchoredPosition();
    const engine::Vec2 homeMirror = mirror->Rect().AnchoredPosition();

    // Along the upper left corner the buttons would reach past the edges.
    box->GetNode()->Rect().SetAnchoredPosition({-940, 520});
    Frame();
    EXPECT_TRUE(OnScreen(remove));
    EXPECT_TRUE(OnScreen(mirror));
    EXPECT_TRUE(OnScreen(menu->rotateSlider->GetNode()));
    EXPECT_NE(mirror->Rect().AnchoredPosition(), homeMirror);

    // Back in the middle they return to their places.
    box->GetNode()->Rect().SetAnchoredPosition({0, 0});
    Frame();
    // Exact equality: the shift is not left over or added up once there is room again.
    EXPECT_EQ(remove->Rect().AnchoredPosition(), homeRemove);
    EXPECT_EQ(mirror->Rect().AnchoredPosition(), homeMirror);
}

TEST_F(SelectedObjectMenuTest, MirroringATextBoxKeepsItsTextReadable) {
    Background* editing = EditNewBackground();
    Entity* box = Add(editing, SpeechBubble, {-300, 0});
    SelectedObjectMenu* menu = editing->Menu();
    editing->OnEntitySelected(box);
    editing->IsDirty = false;
    engine::Node* text = box->GetNode()->Children().front().get();
    Tap(Centre(menu->reverseButton->GetNode()));
    EXPECT_EQ(ScaleOf(box).x, -1);
    EXPECT_EQ(text->Rect().LocalScale().x, -1) << "the text turns back inside the box";
    // The flips of the box and of its text cancel out, -1 times -1, which leaves a positive
    // determinant.
    EXPECT_GT(text->Rect().WorldMatrix().Determinant(), 0) << "the text reads normally";
    EXPECT_TRUE(editing->IsDirty);
    Tap(Centre(menu->reverseButton->GetNode()));
    EXPECT_EQ(ScaleOf(box).x, 1);
    EXPECT_EQ(text->Rect().LocalScale().x, 1);
}

TEST_F(SelectedObjectMenuTest, DeleteButtonAndDeleteKeyRemoveTheSelectedEntity) {
    Background* editing = EditNewBackground();
    Entity* cat = Add(editing, Cat, {-400, 0});
    Entity* letter = Add(editing, LetterI, {-700, -200});
    Entity* box = Add(editing, SpeechBubble, {-300, 250});
    SelectedObjectMenu* menu = editing->Menu();

    editing->OnEntitySelected(cat);
    editing->IsDirty = false;
    Tap(Centre(menu->deleteButton->GetNode()));
    // The remaining entities keep their order.
    EXPECT_EQ(editing->Entities(), (std::vector<Entity*>{letter, box}));
    EXPECT_TRUE(editing->IsDirty);
    EXPECT_FALSE(menu->GetCanvas()->Enabled());

    editing->OnEntitySelected(letter);
    Key(engine::KeyCode::Delete);
    EXPECT_EQ(editing->Entities(), (std::vector<Entity*>{box}));

    // A text field being edited takes the key: the box stays.
    Tap(Centre(box));
    auto* field = box->GetNode()->GetComponent<engine::InputField>();
    // Without focus the key presses below would test ordinary deletion instead of the field's
    // claim on the key.
    ASSERT_TRUE(field->IsFocused());
    Key(engine::KeyCode::Delete);
    EXPECT_EQ(editing->Entities(), (std::vector<Entity*>{box}));
    Key(engine::KeyCode::Delete);
    EXPECT_EQ(editing->Entities(), (std::vector<Entity*>{box})) << "still editing";
    field->DeactivateInputField();
    // Editing must have ended before the box is selected again, or the field would still take the
    // key.
    Frames(2);
    editing->OnEntitySelected(box);
    Key(engine::KeyCode::Delete);
    EXPECT_TRUE(editing->Entities().empty());
    Key(engine::KeyCode::Delete);  // nothing selected: nothing happens
}

TEST_F(SelectedObjectMenuTest, WheelOverTheSelectedEntityScalesItLikeAPinch) {
    Background* studioBackground = StudioBackground();
    Entity* cat = Add(studioBackground, Cat, {-400, 0});
    studio->OnEntitySelected(cat);
    const engine::Vec2 over = Centre(cat);
    engine::Input::InjectPointerMove(0, over);
    Frame();
    // The rows build on each other at 0.05 per notch: 1 to 1.05, then 1.15, then back to 1.0.
    // Forty notches would add 2.0 and stop at 1.7; forty back stop at 0.5.
    const struct {
        float notches;
        float expected;
    } cases[] = {{1, 1.05f}, {2, 1.15f}, {-3, 1.0f}, {40, 1.7f}, {-40, 0.5f}};
    for (const auto& c : cases) {
        engine::Input::InjectWheel({0, c.notches});
        Frame();
        EXPECT_NEAR(ScaleOf(cat).y, c.expected, 1e-4f) << c.notches << " notches";
    }
    const auto saved = SavedStudioEntity(studioBackground->SlotId, Cat);
    ASSERT_TRUE(saved) << "the studio stores every step at once";
    EXPECT_NEAR(saved->scaleX, 0.5f, 1e-4f);

    // Away from the entity the wheel does nothing.
    engine::Input::InjectPointerMove(0, over + engine::Vec2{600, 0});
    // Three notches upwards would show as 0.65 if they reached the entity, since it rests at the
    // lower limit.
    engine::Input::InjectWheel({0, 3});
    Frame();
    EXPECT_NEAR(ScaleOf(cat).y, 0.5f, 1e-4f);
}

TEST_F(SelectedObjectMenuTest, PinchDemonstrationRunsOnceWithTheCoverOn) {
    // The demonstration starts on a selection only while this flag is false, so it is cleared
    // before the tap.
    SaveData::Instance()->option.scaleTutorialCompleted = false;
    Background* editing = EditNewBackground();
    Entity* cat = Add(editing, Cat, {-400, 0});
    // Mirrored and only 0.05 below the upper limit, so the demonstrated growth has to be cut off
    // and the sign has to survive.
    cat->GetNode()->Rect().SetLocalScale({-1.65f, 1.65f});
    SelectedObjectMenu* menu = editing->Menu();
    const engine::Vec2 fingerStart = menu->tutorialFinger1->Rect().AnchoredPosition();
    Tap(Centre(cat));
    ASSERT_TRUE(menu->IsTutorialRunning());
    EXPECT_TRUE(mainScene->uiCover->ActiveSelf());
    EXPECT_TRUE(menu->tutorialFinger1->ActiveSelf());
    EXPECT_TRUE(menu->tutorialFinger2->ActiveSelf());
    float largest = 0;
    // The bound of 240 frames, four seconds at 60 a second, keeps a demonstration that never ends
    // from hanging the test.
    for (int frame = 0; frame < 60 * 4 && menu->IsTutorialRunning(); ++frame) {
        Frame();
        largest = std::max(largest, ScaleOf(cat).y);
        EXPECT_LE(ScaleOf(cat).y, SelectedObjectMenu::MaxScale);
    }
    EXPECT_FALSE(menu->IsTutorialRunning()) << "three cycles of 0.8 s and a 0.2 s pause";
    // The peak shows that the entity really was scaled, up to the limit and no further.
    EXPECT_FLOAT_EQ(largest, SelectedObjectMenu::MaxScale);
    EXPECT_EQ(ScaleOf(cat), (engine::Vec2{-1.65f, 1.65f})) << "the entity is given back";
    EXPECT_FALSE(mainScene->uiCover->ActiveSelf());
    EXPECT_FALSE(menu->tutorialFinger1->ActiveSelf());
    EXPECT_EQ(menu->tutorialFinger1->Rect().AnchoredPosition(), fingerStart);
    EXPECT_TRUE(SaveData::Instance()->option.scaleTutorialCompleted);
    // Looks into the stored preferences as well, because the flag in memory alone would not
    // outlast the program.
    EXPECT_NE(engine::Services::Get()
                  .Prefs()
                  .GetString(SaveData::OptionKey)
                  .find("\"scaleTutorialCompleted\":true"),
              std::string::npos);

    editing->Deselected();
    Tap(Centre(cat));
    EXPECT_FALSE(menu->IsTutorialRunning()) << "once per installation";
    EXPECT_FALSE(menu->tutorialFinger1->ActiveSelf());
}

TEST_F(SelectedObjectMenuTest, DemonstrationEndsEarlyWhenItsEntityGoes) {
    SaveData::Instance()->option.scaleTutorialCompleted = false;
    Background* editing = EditNewBackground();
    Entity* cat = Add(editing, Cat, {-400, 0});
    SelectedObjectMenu* menu = editing->Menu();
    // Deselected half-way through a cycle (the background is saved): the scale comes back.
    editing->OnEntitySelected(cat);
    // 0.3 s falls inside the first cycle of 0.8 s, while the entity is enlarged.
    Wait(0.3f);
    // Had the scale not changed yet, finding it at 1 afterwards would prove nothing.
    ASSERT_GT(ScaleOf(cat).y, 1.0f);
    editing->Deselected();
    Wait(0.1f);
    EXPECT_FALSE(menu->IsTutorialRunning());
    EXPECT_EQ(ScaleOf(cat), (engine::Vec2{1, 1}));
    EXPECT_FALSE(mainScene->uiCover->ActiveSelf());
    EXPECT_FALSE(menu->tutorialFinger2->ActiveSelf());
    // Only a demonstration that runs to its end sets the flag.
    EXPECT_FALSE(SaveData::Instance()->option.scaleTutorialCompleted) << "shown again next time";
    // Shown again, and ended by a deletion.
    editing->OnEntitySelected(cat);
    EXPECT_TRUE(menu->IsTutorialRunning());
    Wait(0.3f);
    // From here on the test no longer reads the cat; it checks only that the menu and the cover
    // have let go.
    editing->RemoveEntity(cat);
    Wait(0.1f);
    EXPECT_FALSE(menu->IsTutorialRunning());
    EXPECT_FALSE(mainScene->uiCover->ActiveSelf());
}

}  // namespace
