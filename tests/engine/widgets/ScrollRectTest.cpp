/*
 * Scrolls a tall content inside a masked viewport by drag, glide, wheel and code, and reads the
 * result from the content's anchored y. That y is 0 at the top and grows as the content moves up,
 * to 1200 - 400 = 800 at the end, while the normalized position runs the other way, from 1 to 0.
 * The fixture leaves the movement type and inertia at their defaults, which stretch at the ends
 * and glide after release, so tests that need exact positions switch these off first.
 */
#include <cmath>
#include <vector>

#include "engine/layout/LayoutLoader.h"
#include "engine/render/RectMask2D.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollRect.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

// A 400 x 400 viewport centred at (500, 500) showing the top of a 400 x 1200 content.
class ScrollRectTest : public UiTestScene {
  protected:
    void SetUp() override {
        UiTestScene::SetUp();
        Node* view = MakeBox(canvas, "View", {500, 500}, {400, 400});
        view->AddComponent<RectMask2D>();
        content = Node::Create("Content", view);
        // Anchors and pivot on the view's top edge make y = 0 mean "showing the top" and keep the
        // top in place when a test changes the height.
        content->Rect().SetAnchorMin({0, 1});
        content->Rect().SetAnchorMax({1, 1});
        content->Rect().SetPivot({0.5f, 1});
        content->Rect().SetSizeDelta({0, 1200});
        // Covers the content completely, so a press at any scroll position lands on it.
        item = MakeBox(content, "Item", {200, 600}, {400, 1200});
        scroll = view->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->onValueChanged.AddListener([this](Vec2 p) { reported.push_back(p.y); });
        Frame();
    }
    float Y() const { return content->Rect().AnchoredPosition().y; }
    // Drags by `dy` in steps of `step` pixels per frame and lets go.
    void Drag(float dy, float step) {
        // Every drag starts at the viewport's centre, wherever the last one ended. A remainder
        // smaller than one step is cut off, so dy should be a multiple of step.
        Vec2 p{500, 500};
        Down(p);
        const int steps = int(std::fabs(dy / step));
        for (int i = 0; i < steps; ++i) {
            p.y += dy > 0 ? step : -step;
            MoveTo(p);
        }
        Up(p);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    Node* content = nullptr;
    Node* item = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<float> reported;
};

TEST_F(ScrollRectTest, ClampedDragFollowsTheFingerAndStopsAtTheEnds) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll->SetInertia(false);
    Drag(300, 10);
    // Movement up to the threshold only starts the drag and is not made up for later, so the
    // content trails the finger by that distance.
    EXPECT_FLOAT_EQ(Y(), 300 - EventSystem::DragThreshold());
    Drag(2000, 50);
    EXPECT_FLOAT_EQ(Y(), 800);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
    Drag(-3000, 100);
    EXPECT_FLOAT_EQ(Y(), 0);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    ASSERT_FALSE(reported.empty());
    EXPECT_FLOAT_EQ(reported.back(), 1);
}

TEST_F(ScrollRectTest, ElasticEndStretchesLessThanTheFingerAndSpringsBack) {
    scroll->SetInertia(false);
    Vec2 p{500, 500};
    Down(p);
    for (int i = 0; i < 10; ++i) {
        p.y -= 20;
        MoveTo(p);
    }
    // Pulled 190 px past the top, the content shows less than that.
    EXPECT_LT(Y(), 0);
    EXPECT_GT(Y(), -190);
    Up(p);
    Frames(120);
    EXPECT_NEAR(Y(), 0, 0.5);
    // Exactly zero, not just small: the spring has to come to rest instead of creeping towards the
    // end forever.
    EXPECT_EQ(scroll->Velocity(), Vec2(0, 0));
}

TEST_F(ScrollRectTest, InertiaGlidesOnSlowsDownAndEnds) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    Drag(200, 20);
    const float released = Y();
    Frame();
    EXPECT_GT(Y(), released);
    Frames(400);
    const float rest = Y();
    EXPECT_EQ(scroll->Velocity(), Vec2(0, 0));
    // The glide must carry the list a clear distance past the release point, yet never beyond the
    // end at 800.
    EXPECT_GT(rest, released + 100);
    EXPECT_LE(rest, 800);
    Frames(10);
    EXPECT_FLOAT_EQ(Y(), rest);
    // A touch stops a gliding list at once.
    scroll->SetVerticalNormalizedPosition(1);
    Drag(200, 20);
    // Two frames of gliding make sure the list is still moving when the finger comes down.
    Frames(2);
    Down({500, 500});
    const float held = Y();
    Frames(5);
    EXPECT_FLOAT_EQ(Y(), held);
    Up({500, 500});
}

TEST_F(ScrollRectTest, ContentShorterThanTheViewSpringsBackToTheTop) {
    scroll->SetInertia(false);
    // 300 px of content in a 400 px view leaves nothing to scroll. The rest position is still the
    // top, y = 0, not the -100 that would align the bottom edges.
    content->Rect().SetSizeDelta({0, 300});
    Frame();
    Drag(150, 10);
    Frames(120);
    EXPECT_NEAR(Y(), 0, 0.5);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    Drag(150, 10);
    // Held at the top, up to a rounding difference that is no offset any more.
    EXPECT_NEAR(Y(), 0, ScrollRect::SettleTolerance);
}

TEST_F(ScrollRectTest, HorizontalOnlyIgnoresVerticalMovement) {
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    // The content is exactly as wide as the view, so a bounded movement type would pull x back to
    // 0 and hide the sideways drag.
    scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
    scroll->SetInertia(false);
    Vec2 p{500, 500};
    Down(p);
    MoveTo({530, 560});
    MoveTo({560, 620});
    Up({560, 620});
    EXPECT_FLOAT_EQ(Y(), 0);
    // The drag starts where the finger passed the threshold.
    EXPECT_FLOAT_EQ(content->Rect().AnchoredPosition().x, 30);
}

TEST_F(ScrollRectTest, WheelScrollsAndClampsAtTheEnds) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    MoveTo({500, 500});
    Input::InjectWheel({0, -2});
    Frame();
    // One notch is 40 px, and a negative turn moves towards the end: two notches give 80, one back
    // gives 40, and five more would give -160 but stop at 0.
    EXPECT_FLOAT_EQ(Y(), 80);
    Input::InjectWheel({0, 1});
    Frame();
    EXPECT_FLOAT_EQ(Y(), 40);
    Input::InjectWheel({0, 5});
    Frame();
    EXPECT_FLOAT_EQ(Y(), 0);
}

TEST_F(ScrollRectTest, NormalizedPositionMovesTheContent) {
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(Y(), 800);
    scroll->SetVerticalNormalizedPosition(0.25f);
    // A quarter up from the bottom: (1 - 0.25) * 800 = 600.
    EXPECT_FLOAT_EQ(Y(), 600);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0.25f);
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(Y(), 0);
}

TEST_F(ScrollRectTest, DraggingOverAButtonScrollsWithoutClicking) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    auto* b = item->AddComponent<Button>();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    Drag(100, 20);
    // The button fills the content, so the finger is released over the same button it pressed.
    // Only the drag in between keeps this from being a click.
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->IsPressed());
    EXPECT_GT(Y(), 0);
    // Inertia is still on, so the list would otherwise be gliding when the tap arrives.
    scroll->StopMovement();
    Tap({500, 500});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, ItemsOutsideTheViewportAreNotHit) {
    // The viewport reaches up to 500 + 200 = 700, so 750 lies above it and 650 inside.
    Tap({500, 750});
    EXPECT_FALSE(EventSystem::IsPointerOverUI(0));
    Tap({500, 650});
    EXPECT_TRUE(EventSystem::IsPointerOverUI(0));
}

TEST_F(ScrollRectTest, LayoutFields) {
    const char* text =
        R"({"name": "List", "components": [{"type": "ScrollRect", "content": "Content",
        "viewport": "Viewport", "vertical": true, "horizontal": false, "inertia": false,
        "movementType": "Clamped"}],
        "children": [{"name": "Viewport", "children": [{"name": "Content"}]}]})";
    Node* n = LayoutLoader::InstantiateText(text, canvas, "list.json");
    auto* s = n->GetComponent<ScrollRect>();
    // The layout gives just the name "Content", yet the node sits one level down inside the
    // viewport, so the lookup has to search below direct children.
    EXPECT_EQ(s->Content(), n->Find("Viewport/Content"));
    EXPECT_EQ(s->Viewport(), n->Find("Viewport"));
    EXPECT_FALSE(s->Horizontal());
    // No inertia and Clamped both differ from the defaults, so these checks fail if the fields are
    // not read.
    EXPECT_FALSE(s->Inertia());
    EXPECT_EQ(s->GetMovementType(), ScrollRect::MovementType::Clamped);
}

}  // namespace
