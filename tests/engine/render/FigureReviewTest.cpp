/*
 * Dresses two figures side by side, the left in its painted colours and the right mirrored and
 * recoloured, then captures them and checks bake counts, pixels and the saved picture. The fixture
 * opens the part package and answers atlas requests from it. Dress stacks sprite layers on a
 * figure node, then passes six of them to Vary or Hair, which attach colour-variation materials.
 * Those materials are baked when the scene is captured, so the bake counter is reset between
 * dressing and the first capture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/Package.h"
#include "engine/render/AtlasRegistry.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialBaker.h"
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

// Dresses figures from the built part atlas, recoloured through the material programs, and
// captures them: the shipped art, the sheet reader and the kernels working together.
class FigureReviewTest : public ::testing::Test {
  protected:
    // A missing package fails the test, while a missing renderer only skips it. TearDown runs in
    // both cases, so it also runs when Renderer::Init was not reached.
    void SetUp() override {
        World::Reset();
        AtlasRegistry::Clear();
        Screen::SetSize(960, 600);
        const std::string path = std::string(MIMBREL_TEST_DATA_DIR) + "/parts.hd";
        package = Package::Open(path);
        ASSERT_TRUE(package) << "no built part package at " << path;
        if (!offscreen.Get()) GTEST_SKIP() << "no renderer on this machine";
        AtlasRegistry::SetRequestHandler(
            [this](const std::string& name, AtlasRegistry::Callback cb) {
                // Answered within the request itself, because Vary and SetMask use an image's
                // sprite straight after Layer has set it by name.
                cb(SpriteAtlas::FromPackage(*package, name));
            });
        Renderer::Init(offscreen.Get());
        Renderer::SetClearColor({0.93f, 0.91f, 0.95f, 1});
        canvas = Node::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // World, atlases, renderer and screen are global, so they are put back for the tests that run
    // next. Nodes and atlases go before the renderer they were drawn with.
    void TearDown() override {
        World::Reset();
        AtlasRegistry::Clear();
        Renderer::Shutdown();
        Renderer::SetClearColor({0, 0, 0, 1});
        Screen::SetSize(1920, 1080);
    }

    // A figure of 800x1360 picture units drawn at `scale`, with its pivot at `at`.
    Node* Figure(Vec2 at, float scale, bool mirrored) {
        // At scale 0.45 the 800x1360 units become 360x612 pixels, slightly taller than the 600
        // pixel screen.
        Node* f = Node::Create("Figure", canvas);
        f->Rect().SetAnchorMin({0, 0});
        f->Rect().SetAnchorMax({0, 0});
        f->Rect().SetAnchoredPosition(at);
        f->Rect().SetSizeDelta({800, 1360});
        f->Rect().SetLocalScale({scale, scale});
        // Half a turn about the vertical axis shows the figure mirrored left to right.
        if (mirrored) f->Rect().SetLocalRotationY(180);
        return f;
    }
    Image* Layer(Node* figure, const std::string& sprite) {
        Node* n = Node::Create(sprite, figure);
        // The layer fills the whole figure, so parts need no positions of their own; the trim
        // offset of a sprite places it within the picture.
        n->Rect().Stretch();
        auto* image = n->AddComponent<Image>();
        image->SetSprite("Parts", sprite);
        return image;
    }
    // Puts mask sprite S into the material as the part renderers do for the shown sprite.
    static void SetMask(Image* image, const std::shared_ptr<Sprite>& s, const std::string& name) {
        // Offsets are measured from the sprite shown now, so both the sprite and the material must
        // be set before this call.
        const Sprite& d = *image->GetSprite();
        Material* m = image->GetMaterial();
        m->SetTexture(name, s->GetTexture());
        // Page distance between the untrimmed corners of the two pictures. A mask at x 300 with
        // trim 10 and a shown sprite at x 100 with trim 5 give 290 - 95 = 195. The last two values
        // are the page size ratio, 1 for pages of equal size.
        m->SetVector(name + "AtlasOffset",
                     {(s->PageRect().x - s->TrimOffset().x) - (d.PageRect().x - d.TrimOffset().x),
                      (s->PageRect().y - s->TrimOffset().y) - (d.PageRect().y - d.TrimOffset().y),
                      static_cast<float>(d.GetTexture()->Width() / s->GetTexture()->Width()),
                      static_cast<float>(d.GetTexture()->Height() / s->GetTexture()->Height())});
        m->SetVector(name + "AtlasRect", s->UvBounds());
    }
    // Colours a part as a colour variation does: base, key mask and colours.
    static void Vary(Image* image, const std::string& part, std::vector<Color> colours) {
        // Kept before the sprite is swapped, since the part's own picture becomes the mask once
        // the base is shown.
        auto own = image->GetSprite();
        image->SetMaterial(std::make_unique<Material>(Material::ColorVariation));
        if (auto base = AtlasRegistry::FindSprite("Parts", part + "_base")) {
            image->SetSprite(base);
            SetMask(image, own, "_Color1Tex");
            image->GetMaterial()->SetFloat("_BaseColor", 1);
        } else {
            // Without a base the part is its own mask, at offset 0.
            SetMask(image, own, "_Color1Tex");
        }
        if (auto sub = AtlasRegistry::FindSprite("Parts", part + "_sub"))
            SetMask(image, sub, "_Color2Tex");
        // Material colours are numbered from 1, so colours[0] goes to _Color1.
        for (size_t i = 0; i < colours.size(); ++i)
            image->GetMaterial()->SetColor("_Color" + std::to_string(i + 1), colours[i]);
    }
    // No mask texture is set here, so the program blends from the first colour at the top of the
    // hair to the second further down.
    static void Hair(Image* image, Color main, Color second) {
        image->SetMaterial(std::make_unique<Material>(Material::ColorVariation));
        image->GetMaterial()->SetColor("_Color1", main);
        image->GetMaterial()->SetColor("_Color2", second);
    }
    void Dress(Node* f, bool coloured) {
        // Layers draw in the order they are created, from the back hair to the hat. Skin parts are
        // tinted through the image colour on both figures and need no baking.
        Image* hairBack = Layer(f, "hair_back_010");
        Layer(f, "body")->SetColor({0.98f, 0.85f, 0.77f, 1});
        Layer(f, "underwear_001");
        Image* shoe = Layer(f, "shoe_040");
        Image* bottom = Layer(f, "bottom_030");
        Layer(f, "arms")->SetColor({0.98f, 0.85f, 0.77f, 1});
        Image* top = Layer(f, "top_020");
        Layer(f, "head")->SetColor({0.98f, 0.85f, 0.77f, 1});
        Layer(f, "eye_010");
        Layer(f, "brow_010");
        Layer(f, "mouth_010");
        Image* hairFront = Layer(f, "hair_front_010");
        Image* hat = Layer(f, "hat_030");
        if (!coloured) return;
        Hair(hairBack, {0.93f, 0.70f, 0.71f, 1}, {0.61f, 0.46f, 0.72f, 1});
        Hair(hairFront, {0.93f, 0.70f, 0.71f, 1}, {0.61f, 0.46f, 0.72f, 1});
        Vary(bottom, "bottom_030", {{0.29f, 0.35f, 0.53f, 1}, {0.48f, 0.35f, 0.28f, 1}});
        Vary(top, "top_020", {{0.97f, 0.66f, 0.75f, 1}, {0.96f, 0.96f, 0.94f, 1}});
        Vary(shoe, "shoe_040", {{0.89f, 0.13f, 0.08f, 1}, {1, 1, 1, 1}});
        Vary(hat, "hat_030", {{0.22f, 0.37f, 0.57f, 1}, {1.00f, 0.76f, 0.31f, 1}});
    }

    rendertest::OffscreenRenderer offscreen{960, 600};
    // Must live as long as the request handler can be called, since the handler reads from it.
    std::unique_ptr<Package> package;
    Node* canvas = nullptr;
};

TEST_F(FigureReviewTest, PaintedAndRecolouredFiguresDraw) {
    Dress(Figure({240, 300}, 0.45f, false), false);
    Dress(Figure({720, 300}, 0.45f, true), true);
    Renderer::CaptureRequest whole;
    whole.width = 960;
    whole.height = 600;
    whole.clearColor = {0.93f, 0.91f, 0.95f, 1};
    MaterialBaker::ResetBakeCount();
    auto shot = Renderer::Capture(whole);
    ASSERT_TRUE(shot);
    // One bake for each recoloured layer: back hair, front hair, bottom, top, shoe and hat.
    EXPECT_EQ(MaterialBaker::BakeCount(), 6u);
    // Drawing again with nothing changed bakes nothing.
    auto again = Renderer::Capture(whole);
    EXPECT_EQ(MaterialBaker::BakeCount(), 6u);
    EXPECT_EQ(shot->Pixels(), again->Pixels());
    // The two figures differ (colours), and both left marks on the background.
    int leftInk = 0, rightInk = 0, differing = 0;
    for (int y = 0; y < 600; y += 2)
        for (int x = 0; x < 480; x += 2) {
            auto l = rendertest::PixelAt(*shot, x, y);
            // The figures stand at x 240 and 720, so column x on the left is compared with its
            // mirror image, 959 - x, on the right.
            auto r = rendertest::PixelAt(*shot, 959 - x, y);
            auto bg = [](const std::vector<int>& p) {
                // The clear colour in bytes: 0.93, 0.91 and 0.95 times 255 round to 237, 232 and
                // 242. The tolerance of 12 is summed over the three channels.
                return std::abs(p[0] - 237) + std::abs(p[1] - 232) + std::abs(p[2] - 242) < 12;
            };
            leftInk += !bg(l);
            rightInk += !bg(r);
            differing += std::abs(l[0] - r[0]) + std::abs(l[1] - r[1]) + std::abs(l[2] - r[2]) > 60;
        }
    // Every second pixel both ways gives 300 x 240 = 72000 samples per half, so 2000 is under 3
    // percent: enough to prove something was drawn without fixing its shape.
    EXPECT_GT(leftInk, 2000);
    EXPECT_GT(rightInk, 2000);
    EXPECT_GT(differing, 500);
    PictureFolder pictures;
    EXPECT_TRUE(Renderer::SavePng(*shot, (pictures.Path() / "figures.png").string()));
}

}  // namespace
