#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Canvas.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Image.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "support/RenderTestSupport.h"

using namespace engine;

namespace {

class TransformVertexTest : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Reset();
        Screen::SetSize(1920, 1080);
        canvasNode = Node::Create("Canvas");
        canvasNode->AddComponent<Canvas>();
        canvasNode->GetComponent<Canvas>()->PlaceOnScreen();
        page = rendertest::Solid(100, 200, {1, 1, 1, 1});
    }
    void TearDown() override { World::Reset(); }

    // Draws one image with no renderer and returns its four vertices in SDL pixels
    // (lower-left, upper-left, upper-right, lower-right of the quad).
    std::vector<Vec2> Corners(Image* image) {
        RenderContext context(nullptr,
                              RenderContext::ViewTransform({0, 0, 1920, 1080}, {1920, 1080}));
        image->Draw(context);
        std::vector<Vec2> out;
        for (auto& v : context.PendingVertices()) out.push_back({v.position.x, v.position.y});
        return out;
    }

    Node* canvasNode = nullptr;
    std::shared_ptr<Texture> page;
};

void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 0.01f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
}

TEST_F(TransformVertexTest, AnchorsPivotAndPositionPlaceTheQuadYDown) {
    Node* n = Node::Create("I", canvasNode);
    auto* image = n->AddComponent<Image>();
    image->SetSprite(Sprite::FromTexture(page));
    // Anchored to the lower-left corner, pivot at its own lower-left, 100 right and 200 up.
    n->Rect().SetAnchorMin({0, 0});
    n->Rect().SetAnchorMax({0, 0});
    n->Rect().SetPivot({0, 0});
    n->Rect().SetAnchoredPosition({100, 200});
    n->Rect().SetSizeDelta({50, 20});
    auto c = Corners(image);
    ASSERT_EQ(c.size(), 4u);
    ExpectNear(c[0], {100, 1080 - 200});
    ExpectNear(c[1], {100, 1080 - 220});
    ExpectNear(c[2], {150, 1080 - 220});
    ExpectNear(c[3], {150, 1080 - 200});
}

TEST_F(TransformVertexTest, RotationMirrorAndNegativeScale) {
    Node* n = Node::Create("I", canvasNode);
    auto* image = n->AddComponent<Image>();
    image->SetSprite(Sprite::FromTexture(page));
    n->Rect().SetSizeDelta({100, 50});  // centred on the screen, pivot in the middle
    struct Case {
        const char* what;
        float rotation, rotationY;
        Vec2 scale;
        Vec2 lowerLeftWorld;  // where the quad's lower-left corner ends up (world, y up)
    };
    const Case cases[] = {
        {"none", 0, 0, {1, 1}, {960 - 50, 540 - 25}},
        {"rotated 90 ccw", 90, 0, {1, 1}, {960 + 25, 540 - 50}},
        {"mirrored by rotationY", 0, 180, {1, 1}, {960 + 50, 540 - 25}},
        {"mirrored by scale", 0, 0, {-1, 1}, {960 + 50, 540 - 25}},
        {"flipped and doubled", 0, 0, {2, -2}, {960 - 100, 540 + 50}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        n->Rect().SetLocalRotation(k.rotation);
        n->Rect().SetLocalRotationY(k.rotationY);
        n->Rect().SetLocalScale(k.scale);
        auto c = Corners(image);
        ASSERT_EQ(c.size(), 4u);
        ExpectNear(c[0], {k.lowerLeftWorld.x, 1080 - k.lowerLeftWorld.y});
    }
}

TEST_F(TransformVertexTest, TrimmedSpriteKeepsItsPlaceInTheUntrimmedPicture) {
    // A 200x400 picture whose content (40x100) was packed at (10, 20) of the page, and lies at
    // (50, 60) of the picture from its top-left corner.
    auto sprite = std::make_shared<Sprite>("part", page, engine::Rect{10, 20, 40, 100},
                                           Vec2{50, 60}, Vec2{200, 400});
    Node* n = Node::Create("I", canvasNode);
    auto* image = n->AddComponent<Image>();
    image->SetSprite(sprite);
    n->Rect().SetAnchorMin({0, 0});
    n->Rect().SetAnchorMax({0, 0});
    n->Rect().SetPivot({0, 0});
    n->Rect().SetSizeDelta({400, 800});  // twice the picture size
    auto c = Corners(image);
    ASSERT_EQ(c.size(), 4u);
    // x: 50..90 of 200 -> 100..180; y from the top: 60..160 of 400 -> 120..320 below the top.
    ExpectNear(c[1], {100, 1080 - 800 + 120});
    ExpectNear(c[3], {180, 1080 - 800 + 320});
    // Texture coordinates are the packed rectangle in the page.
    RenderContext context(nullptr, RenderContext::ViewTransform({0, 0, 1920, 1080}, {1920, 1080}));
    image->Draw(context);
    const auto& v = context.PendingVertices();
    EXPECT_NEAR(v[1].tex_coord.x, 10.0f / 100, 1e-5);
    EXPECT_NEAR(v[1].tex_coord.y, 20.0f / 200, 1e-5);
    EXPECT_NEAR(v[3].tex_coord.x, 50.0f / 100, 1e-5);
    EXPECT_NEAR(v[3].tex_coord.y, 120.0f / 200, 1e-5);
}

TEST_F(TransformVertexTest, RootCanvasFollowsTheScalerAndScreen) {
    Screen::SetSize(1280, 720);
    auto* scaler = canvasNode->AddComponent<CanvasScaler>();
    (void)scaler;
    Canvas* canvas = canvasNode->GetComponent<Canvas>();
    canvas->PlaceOnScreen();
    // exp(lerp(log(1280/1920), log(720/1080), 0.5)) = 2/3
    EXPECT_NEAR(canvas->ScaleFactor(), 2.0f / 3, 1e-5);
    EXPECT_NEAR(canvasNode->Rect().Size().x, 1920, 0.01);
    Node* n = Node::Create("I", canvasNode);
    n->Rect().Stretch();
    Vec2 c[4];
    n->Rect().WorldCorners(c);
    ExpectNear(c[0], {0, 0});
    ExpectNear(c[2], {1280, 720});
    Screen::SetSize(1920, 1080);
}

TEST_F(TransformVertexTest, ExpandKeepsTheReferenceInsideEveryScreenShape) {
    auto* scaler = canvasNode->AddComponent<CanvasScaler>();
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    Canvas* canvas = canvasNode->GetComponent<Canvas>();
    // Screen size, then the canvas size it gives (at least 1920x1080, the screen's shape).
    const struct {
        int w, h;
        Vec2 canvas;
    } cases[] = {{1920, 1080, {1920, 1080}}, {960, 540, {1920, 1080}},   {1440, 1080, {1920, 1440}},
                 {1728, 1080, {1920, 1200}}, {2520, 1080, {2520, 1080}}, {1260, 540, {2520, 1080}}};
    for (const auto& c : cases) {
        Screen::SetSize(c.w, c.h);
        canvas->PlaceOnScreen();
        EXPECT_NEAR(canvasNode->Rect().Size().x, c.canvas.x, 0.5) << c.w << "x" << c.h;
        EXPECT_NEAR(canvasNode->Rect().Size().y, c.canvas.y, 0.5) << c.w << "x" << c.h;
    }
    Screen::SetSize(1920, 1080);
}

}  // namespace
