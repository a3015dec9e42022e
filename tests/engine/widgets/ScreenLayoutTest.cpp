#include <string>
#include <vector>

#include "engine/layout/LayoutLoader.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollRect.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

// A whole screen from a layout file on a scaled canvas: the grid inside a scroll list is laid out
// by the pass the event system runs, and taps land on the cells the user sees.
class ScreenLayoutTest : public UiTestScene {};

TEST_F(ScreenLayoutTest, TapOnAScaledCanvasHitsTheGridCellUnderTheFinger) {
    Screen::SetSize(1280, 720);
    const char* text =
        R"({"name": "Screen", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "reference": [1920, 1080]}],
      "children": [{"name": "List", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "pos": [0, 0], "size": [600, 300]},
        "components": [{"type": "Image"}, {"type": "RectMask2D"},
                       {"type": "ScrollRect", "content": "Content", "horizontal": false, "movementType": "Clamped"}],
        "children": [{"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 0]},
          "components": [{"type": "GridLayoutGroup", "cellSize": [200, 200], "constraintCount": 3},
                         {"type": "ContentSizeFitter", "vertical": "preferred"}],
          "children": [
            {"name": "C0", "components": [{"type": "Image"}, {"type": "Button"}]},
            {"name": "C1", "components": [{"type": "Image"}, {"type": "Button"}]},
            {"name": "C2", "components": [{"type": "Image"}, {"type": "Button"}]},
            {"name": "C3", "components": [{"type": "Image"}, {"type": "Button"}]},
            {"name": "C4", "components": [{"type": "Image"}, {"type": "Button"}]}]}]}]})";
    Node* screen = LayoutLoader::InstantiateText(text, nullptr, "screen.json");
    ASSERT_NE(screen, nullptr);
    std::vector<std::string> clicked;
    for (int i = 0; i < 5; ++i) {
        const std::string name = "C" + std::to_string(i);
        screen->FindDescendant(name)->GetComponent<Button>()->onClick.AddListener(
            [&clicked, name] { clicked.push_back(name); });
    }
    Frame();
    // Reference pixels are two thirds of a screen pixel: the list covers 400 x 200 screen pixels,
    // its first row of 133-pixel cells at the top, the second row half visible below.
    Tap({200, 150});
    Tap({50, 50});
    Tap({50, 300});
    EXPECT_EQ(clicked, (std::vector<std::string>{"C1", "C3"}));
    EXPECT_FLOAT_EQ(screen->FindDescendant("Content")->Rect().Size().y, 400);
    // Scrolled to the end, the second row is fully shown and the first one half hidden.
    screen->FindDescendant("List")->GetComponent<ScrollRect>()->SetVerticalNormalizedPosition(0);
    clicked.clear();
    Tap({50, 180});
    Tap({50, 100});
    Tap({50, 210});
    EXPECT_EQ(clicked, (std::vector<std::string>{"C0", "C3"}));
}

}  // namespace
