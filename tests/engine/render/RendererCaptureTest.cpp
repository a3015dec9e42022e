/*
 * Builds small scenes under one canvas, renders them through an offscreen SDL renderer and checks
 * single pixels of the result. Scenes are laid out in world units with y going up, while captured
 * pictures count rows from the top, so a quad at the bottom of the world is looked up in the high
 * rows. Captures come back as textures; screenshots go through a PNG file that is loaded again.
 * World, Screen and Renderer hold global state, which the fixture sets up before each test and
 * resets afterwards.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/RectMask2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "support/RenderTestSupport.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// The offscreen renderer is a member, so it exists before SetUp runs and outlives the
// Renderer::Shutdown call in TearDown.
class RendererCaptureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Reset();
        Screen::SetSize(320, 180);
        // Skipping returns from SetUp at once and the test body does not run, but TearDown still
        // does, so it also has to work when Renderer::Init was never called.
        if (!offscreen.Get()) GTEST_SKIP() << "no renderer on this machine";
        Renderer::Init(offscreen.Get());
        canvas = Node::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override {
        // The scene goes first, while the renderer its components drew with is still up.
        World::Reset();
        Renderer::Shutdown();
        Screen::SetSize(1920, 1080);
    }

    // An image of one colour covering the world rectangle r.
    Image* Quad(Node* parent, engine::Rect r, Color c) {
        // With both anchors and the pivot at zero, the position counts from the parent's lower
        // left corner. The rectangle is therefore in world units only while that corner is the
        // world origin; under a shifted parent it is relative to the parent. The sprite is plain
        // white, so the tint alone decides the colour.
        Node* n = Node::Create("Q", parent);
        n->Rect().SetAnchorMin({0, 0});
        n->Rect().SetAnchorMax({0, 0});
        n->Rect().SetPivot({0, 0});
        n->Rect().SetAnchoredPosition({r.x, r.y});
        n->Rect().SetSizeDelta({r.width, r.height});
        auto* image = n->AddComponent<Image>();
        image->SetSprite(Sprite::FromTexture(rendertest::Solid(4, 4, {1, 1, 1, 1})));
        image->SetColor(c);
        return image;
    }
    // Captures the 320 x 180 screen at one pixel per unit, leaving out the canvases in `hidden`;
    // no source rectangle is set.
    std::shared_ptr<Texture> Whole(std::vector<const Canvas*> hidden = {}) {
        Renderer::CaptureRequest req;
        req.width = 320;
        req.height = 180;
        req.hidden = std::move(hidden);
        return Renderer::Capture(req);
    }

    rendertest::OffscreenRenderer offscreen{320, 180};
    Node* canvas = nullptr;
};

// Compares colour only, with a tolerance of 3 for rounding in blending and scaling; alpha is not
// looked at.
void ExpectRgb(const std::vector<int>& got, int r, int g, int b) {
    EXPECT_NEAR(got[0], r, 3);
    EXPECT_NEAR(got[1], g, 3);
    EXPECT_NEAR(got[2], b, 3);
}

TEST_F(RendererCaptureTest, CaptureDrawsWorldUpsideUpAndHonoursHiddenAndSource) {
    Quad(canvas, {0, 0, 160, 90}, {1, 0, 0, 1});
    auto shot = Whole();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->Width(), 320);
    // World y 30 is row 150 from the top.
    ExpectRgb(rendertest::PixelAt(*shot, 40, 150), 255, 0, 0);
    ExpectRgb(rendertest::PixelAt(*shot, 40, 30), 0, 0, 0);
    ExpectRgb(rendertest::PixelAt(*shot, 280, 150), 0, 0, 0);

    auto hidden = Whole({canvas->GetComponent<Canvas>()});
    ExpectRgb(rendertest::PixelAt(*hidden, 40, 150), 0, 0, 0);

    Renderer::CaptureRequest part;
    part.width = 80;
    part.height = 45;
    // The source is exactly the red quad, shrunk by half to 80 x 45. Red near both opposite
    // corners shows that the crop fills the whole target, with no black margin from the rest of
    // the screen.
    part.source = engine::Rect{0, 0, 160, 90};
    auto cropped = Renderer::Capture(part);
    ASSERT_TRUE(cropped);
    ExpectRgb(rendertest::PixelAt(*cropped, 2, 2), 255, 0, 0);
    ExpectRgb(rendertest::PixelAt(*cropped, 77, 42), 255, 0, 0);
}

TEST_F(RendererCaptureTest, CaptureIgnoresTheWindowsLogicalScaling) {
    // A window of 320x180 pixels showing a logical screen of 640x360, as a resized window does.
    SDL_RenderSetLogicalSize(offscreen.Get(), 640, 360);
    Screen::SetSize(640, 360);
    // The upper right quarter of the logical screen: columns 320 to 639 and, with y turned over,
    // rows 0 to 179. The four probes lie just inside and just outside these bounds, so a capture
    // scaled by the window's factor of one half would miss them.
    Quad(canvas, {320, 180, 320, 180}, {0, 1, 0, 1});
    Renderer::CaptureRequest req;
    req.width = 640;
    req.height = 360;
    auto shot = Renderer::Capture(req);
    // Zero by zero switches logical scaling off again, before an assertion can end the test.
    SDL_RenderSetLogicalSize(offscreen.Get(), 0, 0);
    ASSERT_TRUE(shot);
    ExpectRgb(rendertest::PixelAt(*shot, 330, 10), 0, 255, 0);
    ExpectRgb(rendertest::PixelAt(*shot, 630, 170), 0, 255, 0);
    ExpectRgb(rendertest::PixelAt(*shot, 310, 10), 0, 0, 0);
    ExpectRgb(rendertest::PixelAt(*shot, 330, 190), 0, 0, 0);
}

TEST_F(RendererCaptureTest, ClipTintAlphaAndMultiply) {
    Node* mask = Node::Create("Mask", canvas);
    mask->AddComponent<RectMask2D>();
    mask->Rect().SetAnchorMin({0, 0});
    mask->Rect().SetAnchorMax({0, 0});
    mask->Rect().SetPivot({0, 0});
    // The mask is half as wide as the blue quad inside it, so columns from 160 on must stay black.
    mask->Rect().SetSizeDelta({160, 180});
    Quad(mask, {0, 0, 320, 180}, {0, 0, 1, 1});
    Quad(canvas, {0, 0, 320, 40}, {1, 1, 1, 1});
    // Drawn after the white strip on the same area, since multiplying needs something beneath it:
    // white times 0.5 gives 128. World y 0 to 40 is rows 140 to 179.
    Quad(canvas, {0, 0, 320, 40}, {0.5f, 0.5f, 0.5f, 1})
        ->SetMaterial(std::make_unique<Material>(Material::MultiplyDeco));
    // World y 140 to 180 is rows 0 to 39. At column 240 the mask has cut the blue away, so the
    // half transparent green blends with black: 255 * 0.5 is about 128.
    Quad(canvas, {0, 140, 320, 40}, {0, 1, 0, 0.5f});
    auto shot = Whole();
    ASSERT_TRUE(shot);
    ExpectRgb(rendertest::PixelAt(*shot, 80, 90), 0, 0, 255);        // inside the mask
    ExpectRgb(rendertest::PixelAt(*shot, 240, 90), 0, 0, 0);         // clipped away
    ExpectRgb(rendertest::PixelAt(*shot, 240, 170), 128, 128, 128);  // white times grey
    ExpectRgb(rendertest::PixelAt(*shot, 240, 20), 0, 128, 0);       // half green over black
}

TEST_F(RendererCaptureTest, RowsScrolledPastTheirListMakeNoDrawCalls) {
    // A list's viewport over the lower 180 units and a row above it with a clipped frame of its
    // own: the frame's clip meets the viewport's only along an edge.
    Node* viewport = Node::Create("Viewport", canvas);
    viewport->AddComponent<RectMask2D>();
    viewport->Rect().SetAnchorMin({0, 0});
    viewport->Rect().SetAnchorMax({0, 0});
    viewport->Rect().SetPivot({0, 0});
    viewport->Rect().SetSizeDelta({160, 180});
    Quad(viewport, {0, 0, 160, 40}, {0, 0, 1, 1});
    // The frame covers y 180 to 240 and the viewport ends at y 180, so their intersection has no
    // height. It must count as empty and not as no clip at all.
    Node* frame = Quad(viewport, {0, 180, 160, 60}, {1, 0, 0, 1})->GetNode();
    frame->AddComponent<RectMask2D>();
    Quad(frame, {0, 0, 160, 60}, {0, 1, 0, 1});
    auto shot = Whole();
    ASSERT_TRUE(shot);
    // Three quads are in the scene, but only the blue one lies in the viewport; the frame and its
    // child must be dropped before they reach the renderer.
    EXPECT_EQ(Renderer::LastDrawCalls(), 1);
    ExpectRgb(rendertest::PixelAt(*shot, 80, 160), 0, 0, 255);
    ExpectRgb(rendertest::PixelAt(*shot, 80, 10), 0, 0, 0);
}

TEST_F(RendererCaptureTest, ToastOverlayIsOnScreenshotsButNotOnCaptures) {
    Quad(canvas, {0, 0, 320, 180}, {1, 1, 1, 1});
    Renderer::SetOverlayText("Press back again to quit");
    TempFolder folder;
    const std::string path = (folder.Path() / "render_toast.png").string();
    ASSERT_TRUE(Renderer::Screenshot(path));
    auto withToast = Texture::FromFile(path);
    ASSERT_TRUE(withToast);
    // The dark box sits low in the middle.
    auto p = rendertest::PixelAt(*withToast, 160, 180 - 20);
    // The white quad alone would give a sum of 765, so a sum below 200 means the box was drawn
    // over it.
    EXPECT_LT(p[0] + p[1] + p[2], 200);
    // A capture of chosen canvases leaves the toast out.
    Renderer::CaptureRequest only;
    only.width = 320;
    only.height = 180;
    only.only = {canvas->GetComponent<Canvas>()};
    auto studio = Renderer::Capture(only);
    ExpectRgb(rendertest::PixelAt(*studio, 160, 180 - 20), 255, 255, 255);
    // The overlay text is held by Renderer and not by the scene, so it is cleared here before the
    // next full capture.
    Renderer::SetOverlayText("");
    auto plain = Whole();
    ExpectRgb(rendertest::PixelAt(*plain, 160, 180 - 20), 255, 255, 255);
}

TEST_F(RendererCaptureTest, ATextureTheRendererRefusesIsLoggedOnce) {
    SDL_RendererInfo info;
    SDL_GetRendererInfo(offscreen.Get(), &info);
    if (info.max_texture_width <= 0) GTEST_SKIP() << "renderer reports no size limit";
    // One pixel wider than the renderer's limit, which makes creating the SDL texture fail.
    Texture wide("wide", info.max_texture_width + 1, 1, {});
    // The log is emptied first so that the count covers just the two calls below. Both must return
    // null, but the second must not log again.
    Log::Clear();
    EXPECT_EQ(wide.GetSDLTexture(offscreen.Get()), nullptr);
    EXPECT_EQ(wide.GetSDLTexture(offscreen.Get()), nullptr);
    EXPECT_EQ(Log::Count("Texture 'wide'"), 1);
}

TEST_F(RendererCaptureTest, ScreenshotWritesAPngAndTextDraws) {
    Node* label = Node::Create("Label", canvas);
    label->Rect().Stretch();
    auto* text = label->AddComponent<Text>();
    text->SetText("Hello <color=#FF0000>red</color>");
    text->SetFontSize(40);
    text->SetAlignment(Text::Alignment::MiddleCenter);
    TempFolder folder;
    const std::string path = (folder.Path() / "render_shot.png").string();
    ASSERT_TRUE(Renderer::Screenshot(path));
    SDL_Surface* back = IMG_Load(path.c_str());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, 320);
    EXPECT_EQ(back->h, 180);
    SDL_FreeSurface(back);
    auto shot = Whole();
    int lit = 0, red = 0;
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x) {
            auto p = rendertest::PixelAt(*shot, x, y);
            // Adds 1 when the comparison holds. Pure red sums to 255 and stays under 300, so this
            // counts the bright letters outside the colour tag, while the next line counts the
            // tagged ones.
            lit += p[0] + p[1] + p[2] > 300;
            red += p[0] > 200 && p[1] < 60;
        }
    // The limits are far below the area of letters at size 40, so the test does not depend on the
    // exact glyph shapes.
    EXPECT_GT(lit, 100);
    EXPECT_GT(red, 20);
}

}  // namespace
