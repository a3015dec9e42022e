#include <gtest/gtest.h>

#include "support/RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/RectMask2D.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class DrawOrderRaycastTest : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Reset();
        Screen::SetSize(1920, 1080);
    }
    void TearDown() override { World::Reset(); }

    Node* MakeCanvas(const std::string& name, int order, Node* parent = nullptr) {
        Node* n = Node::Create(name, parent);
        n->AddComponent<Canvas>()->SetSortingOrder(order);
        return n;
    }
    Image* MakeImage(const std::string& name, Node* parent) {
        Node* n = Node::Create(name, parent);
        return n->AddComponent<Image>();
    }
    static std::vector<std::string> Names(const std::vector<Graphic*>& gs) {
        std::vector<std::string> out;
        for (auto* g : gs) out.push_back(g->GetNode()->Name());
        return out;
    }
};

TEST_F(DrawOrderRaycastTest, CanvasOrderThenTreeOrder) {
    Node* high = MakeCanvas("High", 10);
    Node* low = MakeCanvas("Low", -1);
    MakeImage("h1", high);
    Node* group = Node::Create("Group", high);
    MakeImage("h2", group);
    MakeImage("h3", high);
    MakeImage("l1", low);
    // A nested canvas without override draws with its parent, in tree order.
    Node* nested = MakeCanvas("Nested", -100, low);
    MakeImage("n1", nested);
    MakeImage("l2", low);
    // A nested canvas with override draws by its own order.
    Node* popup = MakeCanvas("Popup", 20, low);
    popup->GetComponent<Canvas>()->SetOverrideSorting(true);
    MakeImage("p1", popup);
    // Nothing outside a canvas is drawn; hidden nodes and disabled graphics are left out.
    MakeImage("loose", nullptr);
    MakeImage("hidden", low)->GetNode()->SetActive(false);
    MakeImage("off", low)->SetEnabled(false);

    EXPECT_EQ(Names(Canvas::GraphicsInDrawOrder()),
              (std::vector<std::string>{"l1", "n1", "l2", "h1", "h2", "h3", "p1"}));

    // Sibling order decides within a canvas; a disabled canvas hides its subtree.
    group->SetAsLastSibling();
    low->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(Names(Canvas::GraphicsInDrawOrder()), (std::vector<std::string>{"h1", "h3", "h2"}));

    // Captures can leave canvases out.
    low->GetComponent<Canvas>()->SetEnabled(true);
    EXPECT_EQ(Names(Canvas::GraphicsInDrawOrder(
                  {}, {high->GetComponent<Canvas>(), popup->GetComponent<Canvas>()})),
              (std::vector<std::string>{"l1", "n1", "l2"}));
    EXPECT_EQ(Names(Canvas::GraphicsInDrawOrder({high->GetComponent<Canvas>()}, {})),
              (std::vector<std::string>{"h1", "h3", "h2"}));
}

TEST_F(DrawOrderRaycastTest, AlphaThresholdClipAndCanvasGroup) {
    Node* canvas = MakeCanvas("C", 0);
    // Left half opaque, right half transparent.
    auto page = rendertest::Solid(20, 10, {1, 0, 0, 1});
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x) rendertest::SetPixel(*page, x, y, 255, 0, 0, 0);
    Image* image = MakeImage("I", canvas);
    image->SetSprite(Sprite::FromTexture(page));
    Node* n = image->GetNode();
    n->Rect().SetAnchorMin({0, 0});
    n->Rect().SetAnchorMax({0, 0});
    n->Rect().SetPivot({0, 0});
    n->Rect().SetSizeDelta({200, 100});
    Canvas::PlaceRootCanvases();

    struct Case {
        const char* what;
        Vec2 point;
        float threshold;
        bool hit;
    };
    const Case cases[] = {
        {"opaque half, no threshold", {50, 50}, 0, true},
        {"clear half, no threshold", {150, 50}, 0, true},
        {"opaque half, threshold", {50, 50}, 0.5f, true},
        {"clear half, threshold", {150, 50}, 0.5f, false},
        {"outside the rectangle", {250, 50}, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        image->SetAlphaHitTestMinimumThreshold(k.threshold);
        EXPECT_EQ(image->Raycast(k.point), k.hit);
    }

    // A rotated image is hit in its own frame.
    image->SetAlphaHitTestMinimumThreshold(0);
    n->Rect().SetLocalRotation(90);  // now covers x -100..0, y 0..200
    EXPECT_TRUE(image->Raycast({-50, 150}));
    EXPECT_FALSE(image->Raycast({50, 50}));
    n->Rect().SetLocalRotation(0);

    // A mask above clips hits to its rectangle.
    Node* mask = Node::Create("Mask", canvas);
    mask->AddComponent<RectMask2D>();
    mask->Rect().SetAnchorMin({0, 0});
    mask->Rect().SetAnchorMax({0, 0});
    mask->Rect().SetPivot({0, 0});
    mask->Rect().SetSizeDelta({100, 100});
    n->SetParent(mask);
    EXPECT_TRUE(image->Raycast({50, 50}));
    EXPECT_FALSE(image->Raycast({150, 50}));
    ASSERT_TRUE(image->WorldClip().has_value());
    EXPECT_EQ(*image->WorldClip(), (engine::Rect{0, 0, 100, 100}));

    // A canvas group that does not block rays lets them through; its alpha fades the colour.
    auto* group = mask->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(image->DrawColor().a, 0.5f);
    group->SetBlocksRaycasts(false);
    EXPECT_FALSE(image->Raycast({50, 50}));
}

}  // namespace
