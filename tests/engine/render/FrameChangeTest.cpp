/*
 * Checks that a changed-only draw skips a frame when the screen would look the same, and that the
 * pixels it does draw match those of an ordinary draw. The fixture builds one canvas with a single
 * red image and sends it to an offscreen 320 x 180 renderer. The answer of DrawFrameIfChanged
 * depends on the frame drawn before it, so the order of calls within a test is part of what is
 * tested.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "support/RenderTestSupport.h"

using namespace engine;

namespace {

class FrameChangeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::Clear();
        World::Reset();
        Screen::SetSize(320, 180);
        // The skip leaves SetUp here with box, image and page still null; the test body is then
        // not run, but TearDown is.
        if (!offscreen.Get()) GTEST_SKIP() << "no renderer on this machine";
        Renderer::Init(offscreen.Get());
        Node* canvas = Node::Create("Canvas");
        canvas->AddComponent<Canvas>();
        box = Node::Create("Box", canvas);
        box->Rect().SetSizeDelta({100, 60});
        // Kept as a member so that a test can repaint the pixels of a picture already on screen.
        page = rendertest::Solid(4, 4, {1, 0, 0, 1});
        image = box->AddComponent<Image>();
        image->SetSprite(Sprite::FromTexture(page));
    }
    void TearDown() override {
        World::Reset();
        Renderer::Shutdown();
        Screen::SetSize(1920, 1080);
    }

    rendertest::OffscreenRenderer offscreen{320, 180};
    Node* box = nullptr;
    Image* image = nullptr;
    std::shared_ptr<Texture> page;
};

TEST_F(FrameChangeTest, AFrameIsDrawnOnlyWhenItWouldShowSomethingElse) {
    EXPECT_TRUE(Renderer::DrawFrameIfChanged()) << "the first frame";
    EXPECT_FALSE(Renderer::DrawFrameIfChanged()) << "nothing changed";
    // Each change is drawn once, in the frame that shows it.
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"a move",
         [&] {
             box->Rect().SetAnchoredPosition({10, 0});
         }},
        {"a turn", [&] { box->Rect().SetLocalRotation(30); }},
        {"a colour",
         [&] {
             image->SetColor({0, 1, 0, 1});
         }},
        {"the picture's pixels", [&] { rendertest::SetPixel(*page, 0, 0, 0, 0, 255, 255); }},
        {"another picture of the same size",
         [&] {
             image->SetSprite(Sprite::FromTexture(rendertest::Solid(4, 4, {1, 0, 0, 1})));
         }},
        {"a toast", [] { Renderer::SetOverlayText("Saved"); }},
        {"the clear colour",
         [] {
             Renderer::SetClearColor({0, 0, 1, 1});
         }},
        {"a hidden node", [&] { box->SetActive(false); }},
        {"the screen's size", [] { Screen::SetSize(320, 200); }},
    };
    // Nothing is undone between entries, so each change is judged against the frame drawn for the
    // one before. The entries that alter the box have to come before the one that hides it, as a
    // hidden box would show none of them.
    for (const auto& c : changes) {
        c.change();
        EXPECT_TRUE(Renderer::DrawFrameIfChanged()) << c.what;
        EXPECT_FALSE(Renderer::DrawFrameIfChanged()) << c.what << ", drawn already";
    }
    // A change undone before the next frame shows what is on screen already.
    box->SetActive(true);
    // The loop left the box hidden, so on and off again ends at the state last drawn.
    box->SetActive(false);
    EXPECT_FALSE(Renderer::DrawFrameIfChanged());
    // An exposed window has lost what it showed.
    Renderer::ForgetDrawnFrame();
    EXPECT_TRUE(Renderer::DrawFrameIfChanged());
}

TEST_F(FrameChangeTest, AFrameDrawnOnlyWhenChangedPutsTheSamePixelsOnScreen) {
    box->Rect().SetSizeDelta({320, 180});
    Renderer::DrawFrame();
    std::vector<uint8_t> always(320 * 180 * 4), changed(320 * 180 * 4);
    ASSERT_EQ(SDL_RenderReadPixels(offscreen.Get(), nullptr, SDL_PIXELFORMAT_RGBA32, always.data(),
                                   320 * 4),
              0);
    // Without this the scene would count as drawn already, and the call below could skip its
    // frame.
    Renderer::ForgetDrawnFrame();
    ASSERT_TRUE(Renderer::DrawFrameIfChanged());
    ASSERT_EQ(SDL_RenderReadPixels(offscreen.Get(), nullptr, SDL_PIXELFORMAT_RGBA32, changed.data(),
                                   320 * 4),
              0);
    EXPECT_EQ(always, changed);
    // Byte 0 is the red channel of the first pixel, as RGBA32 stores red first.
    EXPECT_EQ(always[0], 255) << "the red picture fills the screen";
}

}  // namespace
