/*
 * Drives a Button with simulated pointer input and checks the events it fires and the tints it
 * puts on its Box, then checks how Event copes with changes made while it is being invoked. The
 * fixture's listeners write press, release and click into one shared log, so comparing the log
 * checks order as well as content. The Event tests need no scene, and the last test builds its
 * button from layout text.
 */
#include <string>
#include <vector>

#include "engine/layout/LayoutLoader.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Event.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

class ButtonTest : public UiTestScene {
  protected:
    void SetUp() override {
        UiTestScene::SetUp();
        node = MakeBox(canvas, "Button", {300, 300}, {200, 100});
        // Red differs from green and blue so that a tint that multiplies can be told from one that
        // replaces the colour.
        node->GetComponent<Box>()->SetColor({1, 0.5f, 0.5f, 1});
        button = node->AddComponent<Button>();
        button->SetPressedColor({0.5f, 0.5f, 0.5f, 1});
        button->onClick.AddListener([this] { log.push_back("click"); });
        button->onPress.AddListener([this](Vec2 p) { log.push_back("press " + Str(p)); });
        button->onRelease.AddListener([this](Vec2 p) { log.push_back("release " + Str(p)); });
    }
    // Casting to int drops any fraction, so 310.0 is logged as 310.
    static std::string Str(Vec2 p) {
        return std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
    }
    Color Tint() const { return node->GetComponent<Box>()->GetColor(); }

    Node* node = nullptr;
    Button* button = nullptr;
    std::vector<std::string> log;
};

TEST_F(ButtonTest, TapReportsPressReleaseAndClickWithPositions) {
    Down({310, 290});
    EXPECT_EQ(log, (std::vector<std::string>{"press 310,290"}));
    Up({320, 300});
    // The release must be logged before the click, though both come from the same Up.
    EXPECT_EQ(log, (std::vector<std::string>{"press 310,290", "release 320,300", "click"}));
}

TEST_F(ButtonTest, PressedTintMultipliesTheGraphicColourAndReturns) {
    EXPECT_EQ(Tint(), Color(1, 0.5f, 0.5f, 1));
    Down({300, 300});
    // Pressed tint times base, per channel: 1 * 0.5 = 0.5 and 0.5 * 0.5 = 0.25, with alpha 1 * 1.
    EXPECT_EQ(Tint(), Color(0.5f, 0.25f, 0.25f, 1));
    Up({300, 300});
    EXPECT_EQ(Tint(), Color(1, 0.5f, 0.5f, 1));
    // A colour someone else sets while idle becomes the colour under the tint.
    node->GetComponent<Box>()->SetColor({0, 1, 0, 1});
    Down({300, 300});
    EXPECT_EQ(Tint(), Color(0, 0.5f, 0, 1));
}

TEST_F(ButtonTest, NotInteractableReportsNothingAndShowsDisabledColour) {
    button->SetDisabledColor({1, 1, 1, 0.5f});
    button->SetInteractable(false);
    // The disabled colour is white with alpha 0.5, so the multiplication changes just the alpha.
    EXPECT_EQ(Tint(), Color(1, 0.5f, 0.5f, 0.5f));
    Tap({300, 300});
    EXPECT_TRUE(log.empty());
    button->SetInteractable(true);
    EXPECT_EQ(Tint(), Color(1, 0.5f, 0.5f, 1));
    Tap({300, 300});
    // One tap logs press, release and click; the tap made while disabled added nothing.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(ButtonTest, HiddenButtonIsNotHit) {
    node->SetActive(false);
    Tap({300, 300});
    EXPECT_TRUE(log.empty());
}

TEST_F(ButtonTest, ListenersCanBeRemovedAndAdded) {
    int extra = 0;
    const auto id = button->onClick.AddListener([&] { ++extra; });
    Tap({300, 300});
    EXPECT_EQ(extra, 1);
    EXPECT_TRUE(button->onClick.RemoveListener(id));
    EXPECT_FALSE(button->onClick.RemoveListener(id));
    Tap({300, 300});
    EXPECT_EQ(extra, 1);
    // This also drops the fixture's click listener, while press and release stay because each
    // event keeps its own list.
    button->onClick.RemoveAllListeners();
    log.clear();
    Tap({300, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"press 300,300", "release 300,300"}));
}

TEST(EventTest, ListenerRemovedDuringInvokeIsNotCalledAddedOneWaits) {
    Event<int> e;
    std::vector<std::string> calls;
    Event<int>::ListenerId second = 0;
    // The lambda captures second by reference because its id is known only after the next
    // AddListener returns.
    e.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        e.RemoveListener(second);
        e.AddListener([&](int) { calls.push_back("late"); });
    });
    second = e.AddListener([&](int) { calls.push_back("second"); });
    e.Invoke(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 7"}));
    // An empty function gets id 0, the value second starts with.
    EXPECT_EQ(e.AddListener(nullptr), 0u);
}

TEST(EventTest, EventDestroyedByItsListenerStops) {
    auto e = std::make_unique<Event<>>();
    int calls = 0;
    e->AddListener([&] {
        ++calls;
        // Destroys the event inside its own Invoke, which must then neither call the second
        // listener nor touch the freed object.
        e.reset();
    });
    e->AddListener([&] { ++calls; });
    e->Invoke();
    EXPECT_EQ(calls, 1);
}

TEST_F(ButtonTest, LayoutFieldsAreRead) {
    const char* text = R"({"name": "Root", "components": [{"type": "Canvas"}], "children": [
        {"name": "Btn", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pos": [100, 100], "size": [50, 50]},
         "components": [{"type": "Image"},
                        {"type": "Button", "interactable": false, "targetGraphic": ".",
                         "normalColor": "#FFFFFF", "pressedColor": "#C8C8C8", "disabledColor": "#C8C8C880"}]}]})";
    Node* root = LayoutLoader::InstantiateText(text, nullptr, "button.json");
    ASSERT_NE(root, nullptr);
    auto* b = root->Find("Btn")->GetComponent<Button>();
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->Interactable());
    ASSERT_NE(b->TargetGraphic(), nullptr);
    EXPECT_NEAR(b->DisabledColor().a, 128.0f / 255, 1e-4);
    // The button starts disabled, so the graphic already shows the disabled red, C8 hex = 200,
    // without any input.
    EXPECT_NEAR(b->TargetGraphic()->GetColor().r, 200.0f / 255, 1e-4);
}

}  // namespace
