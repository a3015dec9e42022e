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

// Puts `mask` into the material under `name`, lying at `offset` from the displayed sprite's
// untrimmed corner (page ratio in z and w), its rectangle the mask's own.
void SetMask(Material& m, const std::string& name, const Sprite& mask, Vec4 offset) {
    m.SetTexture(name, mask.GetTexture());
    m.SetVector(name + "AtlasOffset", offset);
    m.SetVector(name + "AtlasRect", mask.UvBounds());
}

// Region colours 1..6 used by the masked cases: red, green, blue, yellow, cyan, magenta.
void SetRegionColours(Material& m, int count = 6) {
    const Color colours[6] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1},
                              {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};
    for (int k = 0; k < count; ++k) m.SetColor("_Color" + std::to_string(k + 1), colours[k]);
}

// The exact-pixel colour-variation cases run twice: through the vector kernel (where the
// processor has one) and forced through the scalar kernel, so that both are held to the same
// pixels whatever machine runs the tests.
class KernelPathTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override { MaterialBaker::SetVectorKernels(GetParam()); }
    void TearDown() override { MaterialBaker::SetVectorKernels(true); }
};

INSTANTIATE_TEST_SUITE_P(Kernels, KernelPathTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Vector" : "Scalar";
                         });

// Colour-variation cases on one pixel: the part's picture (mask 1) and an optional key pixel.
TEST_P(KernelPathTest, ColorVariationWithMasks) {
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
        SetMask(m, "_Color1Tex", part, {0, 0, 1, 1});
        if (k.key) SetMask(m, "_Color2Tex", sub, {4, 0, 1, 1});
        SetRegionColours(m, k.setRegions ? 6 : 1);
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

// One paint under four keys in one row: each texel takes the colour of its own key, even where
// the painted texel repeats.
TEST_P(KernelPathTest, SamePaintUnderDifferentKeys) {
    auto page = rendertest::Solid(8, 1, {0, 0, 0, 0});
    const Rgba keys[4] = {{0, 0, 0, 0}, {255, 0, 0, 255}, {0, 255, 0, 255}, {255, 0, 0, 128}};
    for (int x = 0; x < 4; ++x) {
        rendertest::SetPixel(*page, x, 0, 204, 204, 204, 255);
        rendertest::SetPixel(*page, 4 + x, 0, keys[x].r, keys[x].g, keys[x].b, keys[x].a);
    }
    Sprite part("part", page, {0, 0, 4, 1}, {0, 0}, {4, 1});
    Sprite sub("part_sub", page, {4, 0, 4, 1}, {0, 0}, {4, 1});
    Material m(Material::ColorVariation);
    SetMask(m, "_Color1Tex", part, {0, 0, 1, 1});
    SetMask(m, "_Color2Tex", sub, {4, 0, 1, 1});
    SetRegionColours(m);
    auto baked = MaterialBaker::Bake(part, m);
    ASSERT_TRUE(baked);
    const Px want[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {127, 128, 0, 255}};
    const char* what[4] = {"no key", "red key", "green key", "half red key"};
    for (int x = 0; x < 4; ++x) ExpectPixel(rendertest::PixelAt(*baked, x, 0), want[x], what[x]);
}

// A mask is read only inside its own rectangle, although its page has paint all around it.
TEST_P(KernelPathTest, MaskIsReadOnlyInsideItsRectangle) {
    struct Case {
        const char* what;
        engine::Rect mask;
        // Displayed pixels outside the mask: one row (y) or one column (x), the other -1.
        int outsideRow, outsideColumn;
    };
    const Case cases[] = {
        {"row below", {1, 1, 4, 3}, 3, -1},
        {"row above", {1, 2, 4, 3}, 0, -1},
        {"column right", {1, 1, 3, 4}, -1, 3},
        {"column left", {2, 1, 3, 4}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto page = rendertest::Solid(6, 6, {0.8f, 0.8f, 0.8f, 1});
        // The displayed sprite covers page pixels (1, 1) .. (4, 4); the mask lies on the same
        // page pixels (offset 0) but its rectangle misses one row or column of them.
        Sprite shown("part_base", page, {1, 1, 4, 4}, {0, 0}, {4, 4});
        const Vec2 trim{c.mask.x - 1, c.mask.y - 1};
        Sprite mask("part", page, c.mask, trim, {4, 4});
        Material m(Material::ColorVariation);
        SetMask(m, "_Color1Tex", mask, {0, 0, 1, 1});
        SetRegionColours(m, 1);
        auto baked = MaterialBaker::Bake(shown, m);
        ASSERT_TRUE(baked);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const Px got = rendertest::PixelAt(*baked, x, y);
                if (y == c.outsideRow || x == c.outsideColumn)
                    EXPECT_EQ(got, (Px{0, 0, 0, 0})) << x << "," << y;
                else
                    EXPECT_EQ(got, (Px{255, 0, 0, 255})) << x << "," << y;
            }
    }
}

// A picture large enough to be baked by several threads, in rows of uneven share: every pixel
// is the region colour of its key and keeps its row's alpha, so a row left out, baked twice or
// taken from another row shows.
TEST_P(KernelPathTest, PictureSplitBetweenThreadsIsBakedWhole) {
    constexpr int W = 600, H = 437;
    auto paint = rendertest::Solid(W, H, {0, 0, 0, 0});
    auto keys = rendertest::Solid(W, H, {0, 0, 0, 0});
    // Key index 0 is no key (region 1), 1..5 the keys of regions 2..6.
    const Rgba keyTexel[6] = {{0, 0, 0, 0},     {255, 0, 0, 255},   {0, 255, 0, 255},
                              {0, 0, 255, 255}, {255, 255, 0, 255}, {0, 255, 255, 255}};
    auto keyOf = [](int x, int y) { return (x + 2 * y) % 6; };
    auto alphaOf = [](int y) { return 1 + (y * 7) % 255; };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const Rgba k = keyTexel[keyOf(x, y)];
            rendertest::SetPixel(*paint, x, y, 204, 204, 204, alphaOf(y));
            rendertest::SetPixel(*keys, x, y, k.r, k.g, k.b, k.a);
        }
    const auto part = Sprite::FromTexture(paint);
    Material m(Material::ColorVariation);
    SetMask(m, "_Color1Tex", *part, {0, 0, 1, 1});
    SetMask(m, "_Color2Tex", *Sprite::FromTexture(keys), {0, 0, 1, 1});
    SetRegionColours(m);
    auto baked = MaterialBaker::Bake(*part, m);
    ASSERT_TRUE(baked);
    ASSERT_EQ(baked->Width(), W);
    ASSERT_EQ(baked->Height(), H);
    const Px regionColour[6] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},
                                {255, 255, 0}, {0, 255, 255}, {255, 0, 255}};
    int wrong = 0;
    std::string first;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            Px want = regionColour[keyOf(x, y)];
            want.push_back(alphaOf(y));
            const Px got = rendertest::PixelAt(*baked, x, y);
            if (got == want) continue;
            if (wrong++ == 0)
                first = std::to_string(x) + "," + std::to_string(y) + ": " +
                        std::to_string(got[0]) + " " + std::to_string(got[1]) + " " +
                        std::to_string(got[2]) + " " + std::to_string(got[3]);
        }
    EXPECT_EQ(wrong, 0) << "first wrong pixel " << first;
}

TEST_P(KernelPathTest, BaseIsDrawnOverTheRecolouredMask) {
    auto page = rendertest::Solid(8, 2, {0, 0, 0, 0});
    // Part picture at (0, 0, 4, 2), the base at (4, 0, 4, 2).
    for (int x = 0; x < 4; ++x) rendertest::SetPixel(*page, x, 0, 204, 204, 204, 255);
    rendertest::SetPixel(*page, 4, 0, 10, 20, 30, 255);     // opaque base pixel: base wins
    rendertest::SetPixel(*page, 5, 0, 0, 0, 0, 0);          // hole: recoloured part shows
    rendertest::SetPixel(*page, 6, 0, 255, 255, 255, 128);  // half base over the recolour
    Sprite part("part", page, {0, 0, 4, 2}, {0, 0}, {4, 2});
    Sprite base("part_base", page, {4, 0, 4, 2}, {0, 0}, {4, 2});
    Material m(Material::ColorVariation);
    SetMask(m, "_Color1Tex", part, {-4, 0, 1, 1});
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

// The vector kernel gives the scalar kernel's pixels: every luminance level, alphas 0, 1, half
// and 255, keys of every region bit pattern and alpha, regions set and unset, masks that begin
// and end inside a run of eight columns, rows outside a mask, and a width no multiple of eight.
TEST(KernelTest, VectorKernelMatchesScalarKernel) {
    constexpr int W = 37, H = 40;
    auto shown = rendertest::Solid(W, H, {0, 0, 0, 0});
    auto paint = rendertest::Solid(30, 36, {0, 0, 0, 0});
    auto keys = rendertest::Solid(25, 38, {0, 0, 0, 0});
    const int alphas[] = {0, 1, 128, 254, 255};
    const int keyAlphas[] = {0, 1, 127, 128, 254, 255, 255, 0};
    const int keyValues[] = {0, 127, 128, 255};
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int n = y * W + x;
            rendertest::SetPixel(*shown, x, y, n * 5 % 256, n * 11 % 256, n * 3 % 256,
                                 alphas[n / 3 % 5]);
        }
    for (int y = 0; y < paint->Height(); ++y)
        for (int x = 0; x < paint->Width(); ++x) {
            const int n = y * paint->Width() + x;
            // Grey rows run through every level twice, each with two alphas above 0; the others
            // mix the channels.
            if (y % 2 == 0) {
                const int grey = y / 2 * paint->Width() + x;
                rendertest::SetPixel(*paint, x, y, grey % 256, grey % 256, grey % 256,
                                     alphas[grey % 5]);
            } else
                rendertest::SetPixel(*paint, x, y, n * 7 % 256, (n * 13 + 5) % 256,
                                     (n * 29 + 255) % 256, alphas[n % 5]);
        }
    for (int y = 0; y < keys->Height(); ++y)
        for (int x = 0; x < keys->Width(); ++x) {
            const int n = y * keys->Width() + x;
            const int bits = n % 8, level = n / 8 % 4;
            auto channel = [&](int bit) {
                return bits & bit ? keyValues[2 + level % 2] : keyValues[level / 2];
            };
            rendertest::SetPixel(*keys, x, y, channel(4), channel(2), channel(1),
                                 keyAlphas[n / 32 % 8]);
        }
    const auto part = Sprite::FromTexture(shown);
    struct Case {
        const char* what;
        bool colour1, key, base, allRegions;
    };
    const Case cases[] = {
        {"colour 1 and key", true, true, false, true},
        {"colour 1, key, some regions", true, true, false, false},
        {"colour 1 only", true, false, false, true},
        {"key without colour 1", false, true, false, true},
        {"key without colour 1, some regions", false, true, false, false},
        {"no colours", false, false, false, false},
        {"colour 1, key and base", true, true, true, true},
        {"key without colour 1 and base", false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Material m(Material::ColorVariation);
        SetMask(m, "_Color1Tex", *Sprite::FromTexture(paint), {-3, -1, 1, 1});
        if (c.key) SetMask(m, "_Color2Tex", *Sprite::FromTexture(keys), {-9, 0, 1, 1});
        const Color colours[6] = {{0.9f, 0.2f, 0.4f, 1}, {0, 1, 0, 1},        {0.1f, 0.3f, 1, 1},
                                  {1, 1, 0, 1},          {0.5f, 1, 0.75f, 1}, {1, 0, 1, 1}};
        for (int k = c.colour1 ? 0 : 1; k < 6; ++k)
            if (c.allRegions || k % 2 == 1)
                m.SetColor("_Color" + std::to_string(k + 1), colours[k]);
        if (c.base) m.SetFloat("_BaseColor", 1);
        MaterialBaker::SetVectorKernels(false);
        auto scalar = MaterialBaker::Bake(*part, m);
        MaterialBaker::SetVectorKernels(true);
        auto vector = MaterialBaker::Bake(*part, m);
        ASSERT_TRUE(scalar && vector);
        int wrong = 0;
        std::string first;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const Px want = rendertest::PixelAt(*scalar, x, y);
                const Px got = rendertest::PixelAt(*vector, x, y);
                if (got == want) continue;
                if (wrong++ == 0)
                    first = std::to_string(x) + "," + std::to_string(y) + ": " +
                            std::to_string(got[0]) + " " + std::to_string(got[1]) + " " +
                            std::to_string(got[2]) + " " + std::to_string(got[3]) + " for " +
                            std::to_string(want[0]) + " " + std::to_string(want[1]) + " " +
                            std::to_string(want[2]) + " " + std::to_string(want[3]);
            }
        EXPECT_EQ(wrong, 0) << "first wrong pixel " << first;
    }
}
