#include <cmath>
#include <limits>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/widgets/Slider.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

// One setting of the slider's range and a value put into it.
struct ClampCase {
    float min, max;
    bool whole;
    float input;
    float expected;
};

class SliderClampTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(SliderClampTest, ValueIsClampedAndStepped) {
    const ClampCase c = GetParam();
    Slider s;
    s.SetMinValue(c.min);
    s.SetMaxValue(c.max);
    s.SetWholeNumbers(c.whole);
    // The value goes in last, so it is judged against the finished range and not against a
    // half-set one.
    s.SetValue(c.input);
    EXPECT_FLOAT_EQ(s.Value(), c.expected);
}

// Halves round away from zero, so -3.5 becomes -4. Rounding may not leave the range: in 0.5 to
// 3.5, 0.2 would round to 0 and 3.9 to 4, so the results are 1 and 3. A reversed range clamps
// between the same two ends, so 12 becomes 10.
INSTANTIATE_TEST_SUITE_P(
    Table, SliderClampTest,
    ::testing::Values(ClampCase{0, 1, false, 0.5f, 0.5f},    //
                      ClampCase{0, 1, false, -1, 0},         //
                      ClampCase{0, 1, false, 2, 1},          //
                      ClampCase{0, 100, true, 42.4f, 42},    //
                      ClampCase{0, 100, true, 42.6f, 43},    //
                      ClampCase{-8, 8, true, -3.5f, -4},     //
                      ClampCase{-8, 8, true, 8.4f, 8},       //
                      ClampCase{0.5f, 3.5f, true, 0.2f, 1},  // nearest whole inside
                      ClampCase{0.5f, 3.5f, true, 3.9f, 3}, ClampCase{5, 5, false, 7, 5},  //
                      ClampCase{10, 0, false, 5, 5},  // reversed range
                      ClampCase{10, 0, false, 12, 10}));

TEST(SliderValueTest, ReportsOnlyRealChanges) {
    Slider s;
    s.SetMaxValue(10);
    std::vector<float> reported;
    s.onValueChanged.AddListener([&](float v) { reported.push_back(v); });
    s.SetValue(4);
    s.SetValue(4);
    s.SetValue(4.0f);
    s.SetValueWithoutNotify(6);
    // NaN compares unequal even to itself, so a plain test for change would let it through; it
    // must leave the 6 in place and report nothing.
    s.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(s.Value(), 6);
    // A narrower range pulls the value in and says so.
    s.SetMaxValue(5);
    // Adds no report, because 5 is already whole.
    s.SetWholeNumbers(true);
    EXPECT_EQ(reported, (std::vector<float>{4, 5}));
    s.SetNormalizedValue(0.5f);
    EXPECT_FLOAT_EQ(s.Value(), 3);  // 2.5 rounds away from zero
    // Read back from the rounded value, 3 / 5, and not from the 0.5 that was passed in.
    EXPECT_FLOAT_EQ(s.NormalizedValue(), 0.6f);
}

class SliderDragTest : public UiTestScene {
  protected:
    void SetUp() override {
        UiTestScene::SetUp();
        // A 200 px wide track from x 400 to 600 at y 500.
        Node* n = MakeBox(canvas, "Slider", {500, 500}, {200, 40});
        fill = Node::Create("Fill", n);
        // With no size of its own the fill covers exactly the area between its anchors, which the
        // slider moves.
        fill->Rect().SetSizeDelta({0, 0});
        handle = Node::Create("Handle", n);
        handle->Rect().SetSizeDelta({20, 0});
        slider = n->AddComponent<Slider>();
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        slider->onValueChanged.AddListener([this](float v) { reported.push_back(v); });
    }
    float HandleCentreX() const {
        Vec2 c[4];
        handle->Rect().WorldCorners(c);
        // Corners 0 and 2 are diagonal opposites, so their mean is the centre.
        return (c[0].x + c[2].x) / 2;
    }

    Slider* slider = nullptr;
    Node* fill = nullptr;
    Node* handle = nullptr;
    std::vector<float> reported;
};

TEST_F(SliderDragTest, PressJumpsAndDragFollowsWithoutThreshold) {
    Down({450, 500});
    // (450 - 400) / 200 = 0.25. The later move to 700 gives 1.5 and is clamped to 1.
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    EXPECT_FLOAT_EQ(fill->Rect().AnchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(HandleCentreX(), 450);
    // Sliders follow the first pixel of movement.
    MoveTo({452, 500});
    EXPECT_FLOAT_EQ(slider->Value(), 0.26f);
    MoveTo({700, 500});
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    Up({700, 500});
    // Compares the whole list, so a release that reported again would fail here.
    EXPECT_EQ(reported, (std::vector<float>{0.25f, 0.26f, 1}));
}

TEST_F(SliderDragTest, GrabbingTheHandleKeepsItUnderTheFinger) {
    slider->SetValueWithoutNotify(0.5f);
    // The handle spans 490 to 510, so this press lands on it, 5 px off centre. That offset is
    // kept: at 525 the centre belongs at 520, which is 0.6.
    Down({505, 500});
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    MoveTo({525, 500});
    EXPECT_FLOAT_EQ(slider->Value(), 0.6f);
    Up({525, 500});
}

TEST_F(SliderDragTest, WholeNumbersAndVerticalDirection) {
    slider->SetMaxValue(4);
    slider->SetWholeNumbers(true);
    Down({448, 500});  // 0.24 of 4 = 0.96
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    Up({448, 500});

    slider->SetDirection(Slider::Direction::RightToLeft);
    // The value 1 of 4 now fills from the right, so the fill begins at 1 - 0.25. No frame runs in
    // between, so the setter itself must move the parts.
    EXPECT_FLOAT_EQ(fill->Rect().AnchorMin().x, 0.75f);
    EXPECT_FLOAT_EQ(HandleCentreX(), 550);
}

TEST_F(SliderDragTest, NotInteractableIgnoresThePointer) {
    slider->SetInteractable(false);
    Down({450, 500});
    MoveTo({550, 500});
    Up({550, 500});
    EXPECT_TRUE(reported.empty());
}

// Wheel notches over the slider and arrow keys once it was pressed, on a 0..100 whole-number
// slider: each notch or press is one step, partial notches add up, the keys follow the slider's
// direction, and a press elsewhere ends the keyboard focus.
TEST_F(SliderDragTest, WheelAndArrowKeysMoveOneStepEach) {
    slider->SetMaxValue(100);
    slider->SetWholeNumbers(true);
    slider->SetValueWithoutNotify(50);
    auto wheel = [](Vec2 delta) {
        Input::InjectWheel(delta);
        Frame();
    };
    auto key = [](KeyCode k) {
        Input::InjectKey(true, k);
        Input::InjectKey(false, k);
        Frame();
    };
    MoveTo({580, 500});
    wheel({0, 1});
    EXPECT_FLOAT_EQ(slider->Value(), 51);
    wheel({0, -3});
    EXPECT_FLOAT_EQ(slider->Value(), 48);
    wheel({0, 0.5f});
    EXPECT_FLOAT_EQ(slider->Value(), 48);
    wheel({0, 0.5f});
    EXPECT_FLOAT_EQ(slider->Value(), 49);
    wheel({2, 0.5f});  // sideways, to the right
    EXPECT_FLOAT_EQ(slider->Value(), 51);
    // The wheel away from the slider does nothing; neither do keys before it was pressed.
    MoveTo({580, 700});
    wheel({0, 4});
    key(KeyCode::Right);
    EXPECT_FLOAT_EQ(slider->Value(), 51);

    Down({502, 500});  // on the handle: the value stays
    Up({502, 500});
    EXPECT_EQ(EventSystem::CurrentSelected(), slider->GetNode());
    key(KeyCode::Right);
    key(KeyCode::Right);
    key(KeyCode::Left);
    key(KeyCode::Up);  // across a horizontal slider: nothing
    EXPECT_FLOAT_EQ(slider->Value(), 52);
    slider->SetDirection(Slider::Direction::RightToLeft);
    key(KeyCode::Right);
    EXPECT_FLOAT_EQ(slider->Value(), 51);
    slider->SetValueWithoutNotify(100);
    key(KeyCode::Left);
    EXPECT_FLOAT_EQ(slider->Value(), 100);

    Tap({900, 900});
    EXPECT_EQ(EventSystem::CurrentSelected(), nullptr);
    key(KeyCode::Right);
    EXPECT_FLOAT_EQ(slider->Value(), 100);
    EXPECT_EQ(reported, (std::vector<float>{51, 48, 49, 51, 52, 53, 52, 51}));
}

// Without whole numbers a step is a tenth of the range; a disabled slider gives up the focus and
// an uninteractable one ignores the wheel.
TEST_F(SliderDragTest, StepOfAFreeSliderAndFocusEnds) {
    slider->SetMinValue(2);
    slider->SetMaxValue(4);
    slider->SetValueWithoutNotify(3);
    EXPECT_FLOAT_EQ(slider->StepSize(), 0.2f);
    MoveTo({500, 500});
    Input::InjectWheel({0, 1});
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 3.2f);
    Down({500, 500});
    Up({500, 500});
    EXPECT_EQ(EventSystem::CurrentSelected(), slider->GetNode());
    slider->GetNode()->SetActive(false);
    EXPECT_EQ(EventSystem::CurrentSelected(), nullptr);
    slider->GetNode()->SetActive(true);
    slider->SetInteractable(false);
    Input::InjectWheel({0, 1});
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 3);
}

TEST_F(SliderDragTest, LayoutFieldsAreRead) {
    const char* text = R"({"name": "S", "rect": {"size": [100, 20]},
        "components": [{"type": "Slider", "min": 0, "max": 1, "wholeNumbers": false, "value": 0.5,
                        "fillRect": "Fill", "handleRect": "Handle", "direction": "BottomToTop"}],
        "children": [{"name": "Fill"}, {"name": "Handle"}]})";
    Node* n = LayoutLoader::InstantiateText(text, canvas, "slider.json");
    auto* s = n->GetComponent<Slider>();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->Value(), 0.5f);
    EXPECT_EQ(s->GetDirection(), Slider::Direction::BottomToTop);
    // A vertical direction shows the value on the y anchors instead of x.
    EXPECT_FLOAT_EQ(n->Find("Fill")->Rect().AnchorMax().y, 0.5f);
    EXPECT_FLOAT_EQ(n->Find("Handle")->Rect().AnchorMin().y, 0.5f);
}

}  // namespace
