/*
 * Draws images into a RenderContext without a renderer and reads the vertices left pending there,
 * so the shape, texture coordinates and colours of the image modes are checked as plain numbers.
 * The fixture supplies one image in the lower-left corner of a canvas and a white 100 x 100 page;
 * a test sets the sprite, mode and size, then draws. Fresh contexts keep the vertices of one draw
 * apart from those of the next. The last test works differently: it renders a whole scene from a
 * package through a real offscreen renderer and saves the picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/assets/Package.h"
#include "engine/render/AtlasRegistry.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RawImage.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "support/PictureFolder.h"
#include "support/RenderTestSupport.h"

using namespace engine;

namespace {

class ImageModesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Reset();
        Screen::SetSize(1920, 1080);
        Node* canvas = Node::Create("Canvas");
        // The geometry tests call Draw on the image itself and run no frame, so the canvas is
        // placed by hand here.
        canvas->AddComponent<Canvas>()->PlaceOnScreen();
        node = Node::Create("I", canvas);
        // With anchors and pivot in the lower-left corner the rectangle starts at world (0, 0), so
        // a size of {300, 60} covers x 0..300 and y 0..60 and expected edges can be read straight
        // from the size.
        node->Rect().SetAnchorMin({0, 0});
        node->Rect().SetAnchorMax({0, 0});
        node->Rect().SetPivot({0, 0});
        image = node->AddComponent<Image>();
        page = rendertest::Solid(100, 100, {1, 1, 1, 1});
    }
    void TearDown() override { World::Reset(); }

    // Distinct world x and y of the drawn vertices (world space, y up).
    void Edges(std::set<float>& xs, std::set<float>& ys) {
        // The identity transform leaves positions in world units, and with no renderer the
        // vertices stay pending to be read.
        RenderContext context(nullptr, Affine2D{});
        image->Draw(context);
        for (auto& v : context.PendingVertices()) {
            // Rounding to hundredths makes corners that differ only by float error fall together
            // in the set. The sets are added to, not cleared, so a caller that reuses them must
            // empty them first.
            xs.insert(std::round(v.position.x * 100) / 100);
            ys.insert(std::round(v.position.y * 100) / 100);
        }
    }

    Node* node = nullptr;
    Image* image = nullptr;
    std::shared_ptr<Texture> page;
};

TEST_F(ImageModesTest, SlicedKeepsBordersAndShrinksThemWhenNarrow) {
    image->SetSprite(Sprite::FromTexture(page));
    image->SetType(Image::Type::Sliced);
    image->SetBorder({20, 10, 20, 10});
    struct Case {
        const char* what;
        Vec2 size;
        std::set<float> xs, ys;
    };
    // Wide: the inner edges lie at 20 and 300 - 20 = 280, and at 10 and 60 - 10 = 50. Narrow: the
    // side borders want 20 + 20 = 40 of a width of 20, so both are halved to 10 and meet in the
    // middle, while the top and bottom borders still fit and keep their 10.
    const Case cases[] = {
        {"wide", {300, 60}, {0, 20, 280, 300}, {0, 10, 50, 60}},
        {"narrower than both borders", {20, 60}, {0, 10, 20}, {0, 10, 50, 60}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        node->Rect().SetSizeDelta(k.size);
        std::set<float> xs, ys;
        Edges(xs, ys);
        EXPECT_EQ(xs, k.xs);
        EXPECT_EQ(ys, k.ys);
    }
}

TEST_F(ImageModesTest, SlicedTrimmedSpriteStartsInsideItsBorder) {
    // A 100x100 picture trimmed by 5 on every side; the border of 20 is the picture's.
    image->SetSprite(std::make_shared<Sprite>("b", page, engine::Rect{0, 0, 90, 90}, Vec2{5, 5},
                                              Vec2{100, 100}));
    image->SetType(Image::Type::Sliced);
    image->SetBorder({20, 20, 20, 20});
    node->Rect().SetSizeDelta({400, 100});
    std::set<float> xs, ys;
    Edges(xs, ys);
    // The trimmed margin stays empty and is not stretched: drawing starts at 5 and ends at 400 - 5
    // = 395. The border is measured from the untrimmed edge, so its inner edges are 20 and 400 -
    // 20 = 380, which leaves a left strip 15 wide.
    EXPECT_EQ(xs, (std::set<float>{5, 20, 380, 395}));
    EXPECT_EQ(ys, (std::set<float>{5, 20, 80, 95}));
}

TEST_F(ImageModesTest, SlicedMiddleIsFlatOnlyWhereThatIsExact) {
    // The middle of a 100x100 picture with this border spans x 20..80 and y 10..90 (top-left
    // origin); filtering reads one texel more on every side. A flat middle adds its own quad.
    image->SetType(Image::Type::Sliced);
    image->SetBorder({20, 10, 20, 10});
    node->Rect().SetSizeDelta({300, 200});
    struct Case {
        const char* what;
        Color page, tint;
        // A texel changed to black, or none at (-1, -1).
        int x, y;
        // The middle's colour as RGBA bytes, or all -1 when it is not flat.
        int r, g, b, a;
    };
    // The middle counts as flat when everything is opaque and either the page or the tint is
    // white. It holds columns 20..79 and rows 10..89, so with the extra texel for filtering a
    // black texel in column 19 or row 90 spoils it, and one in column 18 does not.
    const Case cases[] = {
        {"white picture, tinted", {1, 1, 1, 1}, {0.2f, 0.4f, 0.6f, 1}, -1, -1, 51, 102, 153, 255},
        {"coloured picture, white tint",
         {1, 0.8f, 0.6f, 1},
         {1, 1, 1, 1},
         -1,
         -1,
         255,
         204,
         153,
         255},
        {"coloured picture, tinted", {1, 0.8f, 0.6f, 1}, {0.5f, 1, 1, 1}, -1, -1, -1, -1, -1, -1},
        {"translucent tint", {1, 1, 1, 1}, {1, 1, 1, 0.5f}, -1, -1, -1, -1, -1, -1},
        {"translucent picture", {1, 1, 1, 0.5f}, {1, 1, 1, 1}, -1, -1, -1, -1, -1, -1},
        {"odd texel the filter reads", {1, 1, 1, 1}, {1, 1, 1, 1}, 19, 50, -1, -1, -1, -1},
        {"odd texel below the middle", {1, 1, 1, 1}, {1, 1, 1, 1}, 50, 90, -1, -1, -1, -1},
        {"odd texel beyond the filter", {1, 1, 1, 1}, {1, 1, 1, 1}, 18, 50, 255, 255, 255, 255},
    };
    auto sprite = Sprite::FromTexture(page);
    image->SetSprite(sprite);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The same page, repainted: the sprite works the middle out again for the new pixels.
        const unsigned v = k.page.ToRgba32();
        // Red sits in the top byte: {1, 0.8, 0.6, 1} packs to 0xFFCC99FF, which the shifts split
        // into 255, 204, 153 and 255.
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                rendertest::SetPixel(*page, x, y, v >> 24, (v >> 16) & 255, (v >> 8) & 255,
                                     v & 255);
        // Has to follow the full repaint, which also wipes out the black texel of the case before.
        if (k.x >= 0) rendertest::SetPixel(*page, k.x, k.y, 0, 0, 0, 255);
        image->SetColor(k.tint);
        RenderContext context(nullptr, Affine2D{});
        image->Draw(context);
        const auto& vertices = context.PendingVertices();
        if (k.r < 0) {
            // The nine slices share a 4 x 4 grid of corners, 16 vertices; a flat middle brings 4
            // of its own, which makes 20.
            EXPECT_EQ(vertices.size(), 16u);
            continue;
        }
        ASSERT_EQ(vertices.size(), 20u);
        // The flat quad comes last, so the last vertex carries its colour, page and tint already
        // combined: a white page with a tint of 0.2 gives 0.2 * 255 = 51.
        const SDL_Color c = vertices.back().color;
        EXPECT_EQ((std::vector<int>{c.r, c.g, c.b, c.a}), (std::vector<int>{k.r, k.g, k.b, k.a}));
    }
}

TEST_F(ImageModesTest, FilledHorizontalVerticalAndRadial) {
    image->SetSprite(Sprite::FromTexture(page));
    image->SetType(Image::Type::Filled);
    node->Rect().SetSizeDelta({200, 100});
    // No fill method is set yet, so this half checks the default, which fills from the left:
    // 0..100 of 200.
    image->SetFillAmount(0.5f);
    std::set<float> xs, ys;
    Edges(xs, ys);
    EXPECT_EQ(xs, (std::set<float>{0, 100}));
    image->SetFillMethod(Image::FillMethod::Vertical);
    // Edges only adds, so the values of the horizontal fill would otherwise remain in the sets.
    xs.clear();
    ys.clear();
    Edges(xs, ys);
    EXPECT_EQ(ys, (std::set<float>{0, 50}));
    // A quarter clockwise from the top: centre, top middle, top-right corner, right middle.
    image->SetFillMethod(Image::FillMethod::Radial360);
    image->SetFillAmount(0.25f);
    RenderContext context(nullptr, Affine2D{});
    image->Draw(context);
    std::vector<std::pair<float, float>> points;
    for (auto& v : context.PendingVertices()) points.push_back({v.position.x, v.position.y});
    const std::vector<std::pair<float, float>> want = {
        {100, 50}, {100, 100}, {200, 100}, {200, 50}};
    // Compared in order, since the points trace the outline from the centre. The corner needs a
    // point of its own because the outline turns there.
    ASSERT_EQ(points.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(points[i].first, want[i].first, 0.01);
        EXPECT_NEAR(points[i].second, want[i].second, 0.01);
    }
    // An empty fill must give no vertices at all, not a quad without area.
    image->SetFillAmount(0);
    RenderContext none(nullptr, Affine2D{});
    image->Draw(none);
    EXPECT_TRUE(none.PendingVertices().empty());
}

TEST_F(ImageModesTest, TiledRepeatsAtNativeSizeAndCutsTheLastTiles) {
    image->SetSprite(Sprite::FromTexture(rendertest::Solid(40, 30, {1, 1, 1, 1})));
    image->SetType(Image::Type::Tiled);
    node->Rect().SetSizeDelta({100, 45});
    std::set<float> xs, ys;
    Edges(xs, ys);
    // Columns 0, 40, 80 (cut at 100); rows from the top: 45, 15, cut at 0.
    EXPECT_EQ(xs, (std::set<float>{0, 40, 80, 100}));
    EXPECT_EQ(ys, (std::set<float>{0, 15, 45}));
    RenderContext context(nullptr, Affine2D{});
    image->Draw(context);
    // Three columns by two rows make 6 tiles, each with 4 vertices of its own.
    EXPECT_EQ(context.PendingVertices().size(), 6u * 4);
    // The cut tile in the corner shows the upper-left half of the picture.
    float maxU = 0, maxV = 0;
    // Vertices 20..23 belong to the sixth tile, the lower right one. It keeps 100 - 80 = 20 of 40
    // units across and 45 - 30 = 15 of 30 down, hence 0.5 both ways.
    for (size_t i = 20; i < 24; ++i) {
        maxU = std::max(maxU, context.PendingVertices()[i].tex_coord.x);
        maxV = std::max(maxV, context.PendingVertices()[i].tex_coord.y);
    }
    EXPECT_NEAR(maxU, 0.5f, 1e-5);
    EXPECT_NEAR(maxV, 0.5f, 1e-5);
}

TEST_F(ImageModesTest, RawImageShowsItsUvRectWithTheOriginAtTheBottom) {
    Node* n = Node::Create("Raw", node->Parent());
    n->Rect().SetSizeDelta({10, 10});
    auto* raw = n->AddComponent<RawImage>();
    raw->SetTexture(page);
    raw->SetUvRect({0.25f, 0.5f, 0.5f, 0.5f});  // the upper half, middle columns
    RenderContext context(nullptr, Affine2D{});
    raw->Draw(context);
    const auto& v = context.PendingVertices();
    ASSERT_EQ(v.size(), 4u);
    // Lower-left corner of the quad shows texture (0.25, 0.5); upper-right (0.75, 0) in rows.
    EXPECT_NEAR(v[0].tex_coord.x, 0.25f, 1e-5);
    // The rectangle counts v from the bottom and the texture counts rows from the top, so v is
    // flipped: the lower edge gives 1 - 0.5 = 0.5 and the upper edge 1 - (0.5 + 0.5) = 0.
    EXPECT_NEAR(v[0].tex_coord.y, 0.5f, 1e-5);
    EXPECT_NEAR(v[2].tex_coord.x, 0.75f, 1e-5);
    EXPECT_NEAR(v[2].tex_coord.y, 0.0f, 1e-5);
}

TEST_F(ImageModesTest, PreserveAspectAndNativeSize) {
    auto sprite =
        std::make_shared<Sprite>("w", page, engine::Rect{0, 0, 100, 50}, Vec2{0, 0}, Vec2{100, 50});
    // Native size divides by the scale: 100 / 0.5 = 200 wide and 50 / 0.5 = 100 high.
    sprite->SetPixelScale(0.5f);
    image->SetSprite(sprite);
    image->SetNativeSize();
    EXPECT_EQ(node->Rect().Size(), (Vec2{200, 100}));
    node->Rect().SetSizeDelta({200, 200});
    image->SetPreserveAspect(true);
    // A 2:1 picture in a 200 x 200 rectangle is limited by the width, so it becomes 200 x 100. It
    // rests at the bottom, where the pivot is, and is not centred.
    EXPECT_EQ(image->PictureRect(), (engine::Rect{0, 0, 200, 100}));
}

// The UI kit drawn in every image mode with texts over it: a review picture.
TEST_F(ImageModesTest, UiKitReviewPicture) {
    auto package = Package::Open(std::string(MIMBREL_TEST_DATA_DIR) + "/ui");
    rendertest::OffscreenRenderer offscreen(640, 360);
    // A missing package fails the test, while a missing renderer only skips it.
    ASSERT_TRUE(package) << "no built UI package";
    if (!offscreen.Get()) GTEST_SKIP() << "no renderer on this machine";
    auto atlas = SpriteAtlas::FromPackage(*package, "UI");
    ASSERT_TRUE(atlas);
    // Must come before the first call of place, which looks its sprites up by the atlas name "UI".
    AtlasRegistry::Register(atlas);
    // Clears away the fixture's canvas too, so node and image must not be used from here on.
    World::Reset();
    Screen::SetSize(640, 360);
    Renderer::Init(offscreen.Get());
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<Canvas>();
    // Nodes are drawn in the order they are placed, so the panel goes first to lie behind the
    // rest.
    auto place = [&](const std::string& sprite, engine::Rect r) {
        Node* n = Node::Create(sprite, canvas);
        n->Rect().SetAnchorMin({0, 0});
        n->Rect().SetAnchorMax({0, 0});
        n->Rect().SetPivot({0, 0});
        n->Rect().SetAnchoredPosition({r.x, r.y});
        n->Rect().SetSizeDelta({r.width, r.height});
        auto* im = n->AddComponent<Image>();
        im->SetSprite("UI", sprite);
        return im;
    };
    // As a stretched child of the image, the text is centred on it and drawn over it.
    auto label = [&](Image* on, const std::string& t, int size, Color c) {
        Node* n = Node::Create("Label", on->GetNode());
        n->Rect().Stretch();
        auto* text = n->AddComponent<Text>();
        text->SetText(t);
        text->SetFontSize(size);
        text->SetColor(c);
        text->SetAlignment(Text::Alignment::MiddleCenter);
        return text;
    };
    Image* panel = place("popup_panel", {20, 20, 600, 320});
    panel->SetType(Image::Type::Sliced);
    panel->SetBorder({40, 40, 40, 40});
    Image* primary = place("btn_primary", {60, 40, 240, 80});
    primary->SetType(Image::Type::Sliced);
    primary->SetBorder({40, 40, 40, 40});
    label(primary, "Save", 30, {1, 1, 1, 1});
    Image* secondary = place("btn_secondary", {340, 40, 240, 80});
    secondary->SetType(Image::Type::Sliced);
    secondary->SetBorder({40, 40, 40, 40});
    label(secondary, "<b>Share</b> <color=#E0457B>#</color>", 30, {0.23f, 0.18f, 0.23f, 1});
    Image* wheel = place("spin_wheel", {60, 150, 160, 160});
    wheel->SetType(Image::Type::Filled);
    wheel->SetFillMethod(Image::FillMethod::Radial360);
    // 0.7 of a full turn is 252 degrees, clockwise from the top.
    wheel->SetFillAmount(0.7f);
    Image* bar = place("exp_bar_fill", {260, 230, 300, 30});
    bar->SetType(Image::Type::Filled);
    bar->SetFillAmount(0.6f);
    Image* cookie = place("icon_cookie", {260, 150, 64, 64});
    cookie->SetPreserveAspect(true);
    Image* star = place("icon_star", {340, 150, 64, 64});
    star->GetNode()->Rect().SetLocalRotation(20);
    Image* heart = place("icon_heart", {420, 150, 64, 64});
    // Mirrors about the pivot in the lower-left corner, so the heart extends to the left of x 420
    // and not to the right.
    heart->GetNode()->Rect().SetLocalScale({-1, 1});
    Text* title = label(place("popup_title_ribbon", {160, 290, 320, 60}),
                        "Hello <size=40>Mimbrel</size>", 28, {1, 1, 1, 1});
    (void)title;
    Renderer::CaptureRequest req;
    req.width = 640;
    req.height = 360;
    req.clearColor = {0.86f, 0.84f, 0.92f, 1};
    auto shot = Renderer::Capture(req);
    ASSERT_TRUE(shot);
    PictureFolder pictures;
    EXPECT_TRUE(Renderer::SavePng(*shot, (pictures.Path() / "ui_kit.png").string()));
    // The fixture's TearDown resets only the world, so the renderer is shut down here, while
    // offscreen still exists, and the screen size is put back for later tests.
    Renderer::Shutdown();
    Screen::SetSize(1920, 1080);
}

}  // namespace
