#include <gtest/gtest.h>

#include <optional>

#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialBaker.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "support/RenderTestSupport.h"

using namespace engine;

namespace {

using Px = std::vector<int>;

// A straight RGBA pixel.
struct Rgba {
    int r, g, b, a;
};

void ExpectPixel(const Px& got, const Px& want, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(got.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 2) << "channel " << i;
}

// Material parameters put a mask sprite S into the material as the game does for sprite D.
void SetMask(Material& m, const std::string& name, const Sprite& d, const Sprite& s) {
    m.SetTexture(name, s.GetTexture());
    const float x = (s.PageRect().x - s.TrimOffset().x) - (d.PageRect().x - d.TrimOffset().x);
    const float y = (s.PageRect().y - s.TrimOffset().y) - (d.PageRect().y - d.TrimOffset().y);
    const float z = static_cast<float>(d.GetTexture()->Width() / s.GetTexture()->Width());
    const float w = static_cast<float>(d.GetTexture()->Height() / s.GetTexture()->Height());
    m.SetVector(name + "AtlasOffset", {x, y, z, w});
    const Vec4 uv = s.UvBounds();
    m.SetVector(name + "AtlasRect", uv);
}

// Colour-variation cases on one pixel: the part's picture (mask 1) and an optional key pixel.
TEST(KernelTest, ColorVariationWithMasks) {
    const Color c1{1, 0, 0, 1}, c2{0, 1, 0, 1}, c3{0, 0, 1, 1}, c4{1, 1, 0, 1}, c5{0, 1, 1, 1},
        c6{1, 0, 1, 1};
    struct Case {
        const char* what;
        Rgba painted;
        std::optional<Rgba> key;
        bool setRegions;
        Px want;
    };
    const Case cases[] = {
        {"main tone takes colour 1", {204, 204, 204, 255}, {}, true, {255, 0, 0, 255}},
        {"shadow keeps shading", {102, 102, 102, 255}, {}, true, {128, 0, 0, 255}},
        {"highlight goes to white", {255, 255, 255, 255}, {}, true, {255, 255, 255, 255}},
        {"line art kept", {30, 30, 30, 255}, {}, true, {30, 30, 30, 255}},
        {"alpha kept", {204, 204, 204, 100}, {}, true, {255, 0, 0, 100}},
        {"transparent stays transparent", {204, 204, 204, 0}, {}, true, {0, 0, 0, 0}},
        {"red key is region 2", {204, 204, 204, 255}, Rgba{255, 0, 0, 255}, true, {0, 255, 0, 255}},
        {"green key is region 3",
         {204, 204, 204, 255},
         Rgba{0, 255, 0, 255},
         true,
         {0, 0, 255, 255}},
        {"blue key is region 4",
         {204, 204, 204, 255},
         Rgba{0, 0, 255, 255},
         true,
         {255, 255, 0, 255}},
        {"yellow key is region 5",
         {204, 204, 204, 255},
         Rgba{255, 255, 0, 255},
         true,
         {0, 255, 255, 255}},
        {"cyan key is region 6",
         {204, 204, 204, 255},
         Rgba{0, 255, 255, 255},
         true,
         {255, 0, 255, 255}},
        {"half key alpha mixes",
         {204, 204, 204, 255},
         Rgba{255, 0, 0, 128},
         true,
         {127, 128, 0, 255}},
        {"unset region keeps colour 1",
         {204, 204, 204, 255},
         Rgba{0, 0, 255, 255},
         false,
         {255, 0, 0, 255}},
        {"key over line art keeps line",
         {30, 30, 30, 255},
         Rgba{255, 0, 0, 255},
         true,
         {30, 30, 30, 255}},
    };
    for (const Case& k : cases) {
        auto page = rendertest::Solid(8, 4, {0, 0, 0, 0});
        // The part's picture at (0, 0, 4, 4), its "_sub" key mask at (4, 0, 4, 4) on the same page.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                rendertest::SetPixel(*page, x, y, k.painted.r, k.painted.g, k.painted.b,
                                     k.painted.a);
                if (k.key)
                    rendertest::SetPixel(*page, 4 + x, y, k.key->r, k.key->g, k.key->b, k.key->a);
            }
        Sprite part("part", page, {0, 0, 4, 4}, {0, 0}, {4, 4});
        Sprite sub("part_sub", page, {4, 0, 4, 4}, {0, 0}, {4, 4});
        Material m(Material::ColorVariation);
        SetMask(m, "_Color1Tex", part, part);
        if (k.key) SetMask(m, "_Color2Tex", part, sub);
        m.SetColor("_Color1", c1);
        if (k.setRegions) {
            m.SetColor("_Color2", c2);
            m.SetColor("_Color3", c3);
            m.SetColor("_Color4", c4);
            m.SetColor("_Color5", c5);
            m.SetColor("_Color6", c6);
        }
        auto baked = MaterialBaker::Bake(part, m);
        ASSERT_TRUE(baked);
        ASSERT_EQ(baked->Width(), 4);
        const Px got = rendertest::PixelAt(*baked, 1, 2);
        if (k.want[3] == 0)
            EXPECT_EQ(got[3], 0) << k.what;
        else
            ExpectPixel(got, k.want, k.what);
    }
}

TEST(KernelTest, MaskPlacementFollowsTrimOffsetsAndRect) {
    // Displayed sprite D (a base) packed at (0, 0) of its page, trimmed at (2, 1) of a 10x10
    // picture; the mask S is packed at (8, 4), trimmed at (1, 1). Picture point (3, 2) is D's
    // page pixel (1, 1) and S's page pixel (10, 5).
    auto page = rendertest::Solid(16, 16, {0, 0, 0, 0});
    rendertest::SetPixel(*page, 10, 5, 204, 204, 204, 255);
    Sprite d("part_base", page, {0, 0, 4, 4}, {2, 1}, {10, 10});
    Sprite s("part", page, {8, 4, 4, 4}, {1, 1}, {10, 10});
    Material m(Material::ColorVariation);
    SetMask(m, "_Color1Tex", d, s);
    EXPECT_EQ(m.GetVector("_Color1TexAtlasOffset"), (Vec4{9, 4, 1, 1}));
    m.SetColor("_Color1", {0, 0, 1, 1});
    m.SetFloat("_BaseColor", 1);
    auto baked = MaterialBaker::Bake(d, m);
    ASSERT_TRUE(baked);
    ExpectPixel(rendertest::PixelAt(*baked, 1, 1), {0, 0, 255, 255}, "mask pixel found");
    EXPECT_EQ(rendertest::PixelAt(*baked, 2, 1)[3], 0);
    // D's pixel (3, 3) maps to S's page pixel (12, 7): outside S's rectangle, transparent even
    // though the page has something there.
    rendertest::SetPixel(*page, 12, 7, 204, 204, 204, 255);
    auto again = MaterialBaker::Bake(d, m);
    EXPECT_EQ(rendertest::PixelAt(*again, 3, 3)[3], 0);
}

TEST(KernelTest, MaskOnASmallerPageIsScaledByThePageRatio) {
    // The displayed sprite's page is twice the mask's page: each mask texel covers 2x2 pixels.
    auto displayPage = rendertest::Solid(8, 8, {0, 0, 0, 0});
    auto maskPage = rendertest::Solid(4, 4, {0, 0, 0, 0});
    rendertest::SetPixel(*maskPage, 1, 1, 204, 204, 204, 255);
    Sprite d("part_base", displayPage, {0, 0, 8, 8}, {0, 0}, {8, 8});
    Sprite s("part", maskPage, {0, 0, 4, 4}, {0, 0}, {4, 4});
    Material m(Material::ColorVariation);
    SetMask(m, "_Color1Tex", d, s);
    EXPECT_EQ(m.GetVector("_Color1TexAtlasOffset"), (Vec4{0, 0, 2, 2}));
    m.SetFloat("_BaseColor", 1);
    m.SetColor("_Color1", {1, 0, 0, 1});
    auto baked = MaterialBaker::Bake(d, m);
    ASSERT_TRUE(baked);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 4 && y >= 2 && y < 4;
            EXPECT_EQ(rendertest::PixelAt(*baked, x, y)[3], inside ? 255 : 0) << x << "," << y;
        }
    ExpectPixel(rendertest::PixelAt(*baked, 3, 2), {255, 0, 0, 255}, "scaled mask texel");
}

TEST(KernelTest, BaseIsDrawnOverTheRecolouredMask) {
    auto page = rendertest::Solid(8, 2, {0, 0, 0, 0});
    // Part picture at (0, 0, 4, 2), the base at (4, 0, 4, 2).
    for (int x = 0; x < 4; ++x) rendertest::SetPixel(*page, x, 0, 204, 204, 204, 255);
    rendertest::SetPixel(*page, 4, 0, 10, 20, 30, 255);     // opaque base pixel: base wins
    rendertest::SetPixel(*page, 5, 0, 0, 0, 0, 0);          // hole: recoloured part shows
    rendertest::SetPixel(*page, 6, 0, 255, 255, 255, 128);  // half base over the recolour
    Sprite part("part", page, {0, 0, 4, 2}, {0, 0}, {4, 2});
    Sprite base("part_base", page, {4, 0, 4, 2}, {0, 0}, {4, 2});
    Material m(Material::ColorVariation);
    SetMask(m, "_Color1Tex", base, part);
    m.SetFloat("_BaseColor", 1);
    m.SetColor("_Color1", {0, 1, 0, 1});
    auto baked = MaterialBaker::Bake(base, m);
    ASSERT_TRUE(baked);
    ExpectPixel(rendertest::PixelAt(*baked, 0, 0), {10, 20, 30, 255}, "base pixel");
    ExpectPixel(rendertest::PixelAt(*baked, 1, 0), {0, 255, 0, 255}, "hole shows recolour");
    ExpectPixel(rendertest::PixelAt(*baked, 2, 0), {128, 255, 128, 255}, "half base");
    EXPECT_EQ(rendertest::PixelAt(*baked, 0, 1)[3], 0);
}

TEST(KernelTest, HairGradientRunsOverTheHairBandOfTheCanvas) {
    // A grey hair picture, 100 high untrimmed, packed whole; the band is rows 19..56.
    auto page = rendertest::Solid(2, 100, {0.8f, 0.8f, 0.8f, 1});
    Sprite hair("hair", page, {0, 0, 2, 100}, {0, 0}, {2, 100});
    Material m(Material::ColorVariation);
    m.SetColor("_Color1", {1, 0, 0, 1});
    m.SetColor("_Color2", {0, 0, 1, 1});
    auto baked = MaterialBaker::Bake(hair, m);
    ASSERT_TRUE(baked);
    ExpectPixel(rendertest::PixelAt(*baked, 0, 0), {255, 0, 0, 255}, "above the band is colour 1");
    ExpectPixel(rendertest::PixelAt(*baked, 0, 99), {0, 0, 255, 255}, "below the band is colour 2");
    ExpectPixel(rendertest::PixelAt(*baked, 0, 37), {128, 0, 127, 255},
                "middle of the band is half way");

    // A trimmed hair sprite takes its part of the gradient of the whole canvas.
    Sprite lower("hair_lower", page, {0, 37, 2, 63}, {0, 37}, {2, 100});
    auto part = MaterialBaker::Bake(lower, m);
    ExpectPixel(rendertest::PixelAt(*part, 0, 0), {128, 0, 127, 255}, "trimmed top is half way");
}

TEST(KernelTest, GradationHairIconUsesTheFixedGradientOverItsV) {
    auto page = rendertest::Solid(2, 40, {0.8f, 0.8f, 0.8f, 1});
    Sprite icon("icon", page, {0, 10, 2, 20}, {0, 0}, {2, 20});
    Material m(Material::GradationHairIcon);
    const Vec4 uv = icon.UvBounds();
    m.SetVector("_TexAtlasMinMaxV", {uv.z, uv.w, 0, 0});
    auto baked = MaterialBaker::Bake(icon, m);
    ASSERT_TRUE(baked);
    ExpectPixel(rendertest::PixelAt(*baked, 0, 0), {0xF0, 0x9B, 0xB6, 255}, "top is pink");
    ExpectPixel(rendertest::PixelAt(*baked, 0, 19), {0x91, 0xA8, 0xE7, 255}, "bottom is blue");
}

TEST(KernelTest, AddColorAddsAndClamps) {
    auto page = rendertest::Solid(1, 1, {0, 0, 0, 0});
    rendertest::SetPixel(*page, 0, 0, 200, 100, 0, 128);
    Sprite s("s", page, {0, 0, 1, 1}, {0, 0}, {1, 1});
    Material m(Material::AddColor);
    m.SetColor("_AddColor", {0.5f, 0.5f, 0.5f, 1});
    ExpectPixel(rendertest::PixelAt(*MaterialBaker::Bake(s, m), 0, 0), {255, 228, 128, 128}, "add");
    m.SetColor("_AddColor", {1, 1, 1, 0});
    ExpectPixel(rendertest::PixelAt(*MaterialBaker::Bake(s, m), 0, 0), {200, 100, 0, 128},
                "zero alpha adds nothing");
}

TEST(KernelTest, MultiplyPremultipliesSoftEdges) {
    auto page = rendertest::Solid(1, 1, {0, 0, 0, 0});
    rendertest::SetPixel(*page, 0, 0, 200, 100, 0, 128);
    Sprite s("s", page, {0, 0, 1, 1}, {0, 0}, {1, 1});
    Material m(Material::MultiplyDeco);
    ExpectPixel(rendertest::PixelAt(*MaterialBaker::Bake(s, m), 0, 0), {100, 50, 0, 128},
                "colour scaled by its alpha");
}

TEST(KernelTest, MaterialsAndPlainDrawing) {
    World::Reset();
    auto page = rendertest::Solid(4, 4, {0.8f, 0.8f, 0.8f, 1});
    Node* n = Node::Create("I");
    auto* image = n->AddComponent<Image>();
    image->SetSprite(
        std::make_shared<Sprite>("s", page, engine::Rect{0, 0, 4, 4}, Vec2{0, 0}, Vec2{4, 4}));
    Vec4 uv;
    // No material: the page itself is drawn.
    EXPECT_EQ(image->PrepareSource(uv), page.get());
    // Multiply draws a premultiplied copy, as the multiply blend mode needs.
    image->SetMaterial(std::make_unique<Material>(Material::MultiplyDeco));
    EXPECT_FALSE(image->GetMaterial()->HasProperty("_Color1"));
    EXPECT_NE(image->PrepareSource(uv), page.get());
    // A colour variation draws its baked picture; removing the material goes back to the page.
    auto m = std::make_unique<Material>(Material::ColorVariation);
    EXPECT_TRUE(m->HasProperty("_Color6"));
    m->SetColor("_Color1", {1, 0, 0, 1});
    image->SetMaterial(std::move(m));
    Texture* baked = image->PrepareSource(uv);
    ASSERT_NE(baked, page.get());
    ExpectPixel(rendertest::PixelAt(*baked, 0, 0), {255, 0, 0, 255}, "baked");
    image->SetMaterial(nullptr);
    EXPECT_EQ(image->PrepareSource(uv), page.get());
    World::Reset();
}

TEST(KernelTest, BakesOnlyWhenAnInputChanges) {
    World::Reset();
    auto page = rendertest::Solid(8, 8, {0.8f, 0.8f, 0.8f, 1});
    Node* n = Node::Create("I");
    auto* image = n->AddComponent<Image>();
    image->SetSprite(
        std::make_shared<Sprite>("s", page, engine::Rect{0, 0, 8, 8}, Vec2{0, 0}, Vec2{8, 8}));
    image->SetMaterial(std::make_unique<Material>(Material::AddColor));
    Material* m = image->GetMaterial();
    Vec4 uv;
    MaterialBaker::ResetBakeCount();
    for (int frame = 0; frame < 10; ++frame) {
        // Set every frame, as the add-colour component does, to the same value.
        m->SetColor("_AddColor", {0.2f, 0, 0, 1});
        image->PrepareSource(uv);
    }
    EXPECT_EQ(MaterialBaker::BakeCount(), 1u);
    m->SetColor("_AddColor", {0.3f, 0, 0, 1});
    image->PrepareSource(uv);
    image->PrepareSource(uv);
    EXPECT_EQ(MaterialBaker::BakeCount(), 2u);
    // Going back to an earlier colour of a picture still in use is served from the cache.
    Node* other = Node::Create("J");
    auto* second = other->AddComponent<Image>();
    second->SetSprite(image->GetSprite());
    second->SetMaterial(std::make_unique<Material>(Material::AddColor));
    second->GetMaterial()->SetColor("_AddColor", {0.3f, 0, 0, 1});
    Vec4 uv2;
    EXPECT_EQ(second->PrepareSource(uv2), image->PrepareSource(uv));
    EXPECT_EQ(MaterialBaker::BakeCount(), 2u);
    // Changed page pixels are an input too.
    rendertest::SetPixel(*page, 0, 0, 0, 0, 0, 255);
    image->PrepareSource(uv);
    EXPECT_EQ(MaterialBaker::BakeCount(), 3u);
    World::Reset();
}

}  // namespace
