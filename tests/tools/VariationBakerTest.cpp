#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>

#include "engine/render/Material.h"
#include "engine/render/MaterialBaker.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tools/src/VariationBaker.h"

namespace {

using tools::Image;
using tools::VariationBaker;

Image OnePixel(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    Image image(1, 1);
    uint8_t* p = image.At(0, 0);
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
    return image;
}

std::shared_ptr<engine::Texture> TextureOf(const Image& image) {
    return std::make_shared<engine::Texture>("test", image.Width(), image.Height(), image.Pixels());
}

// Region 1 red, region 2 blue, the rest unset.
const VariationBaker::Colours kRedBlue = {"FF0000", "0000FF", "", "", "", ""};

TEST(VariationBaker, RecoloursByRegionKeepingShadingAndLines) {
    struct Case {
        const char* what;
        Image painted;
        std::optional<Image> sub;
        std::optional<Image> base;
        std::array<int, 4> expected;
    };
    const Case cases[] = {
        // Luminance 0.80 (grey 204) is the main tone: the region colour itself.
        {"main tone", OnePixel(204, 204, 204, 255), std::nullopt, std::nullopt, {255, 0, 0, 255}},
        // Half the tone: half the colour; alpha is kept.
        {"shadow", OnePixel(102, 102, 102, 128), std::nullopt, std::nullopt, {128, 0, 0, 128}},
        // Brighter than the tone lightens towards white.
        {"highlight",
         OnePixel(255, 255, 255, 255),
         std::nullopt,
         std::nullopt,
         {255, 255, 255, 255}},
        // Dark outlines stay as painted.
        {"line art", OnePixel(30, 20, 40, 255), std::nullopt, std::nullopt, {30, 20, 40, 255}},
        // A pure red key marks region 2.
        {"key",
         OnePixel(204, 204, 204, 255),
         OnePixel(255, 0, 0, 255),
         std::nullopt,
         {0, 0, 255, 255}},
        // Green marks region 3, which has no colour: region 1 stays.
        {"unset region",
         OnePixel(204, 204, 204, 255),
         OnePixel(0, 255, 0, 255),
         std::nullopt,
         {255, 0, 0, 255}},
        // A soft key mixes region 1 towards region 2 by its alpha.
        {"soft key",
         OnePixel(204, 204, 204, 255),
         OnePixel(255, 0, 0, 128),
         std::nullopt,
         {127, 0, 128, 255}},
        // The base is drawn over the recoloured picture.
        {"base",
         OnePixel(204, 204, 204, 255),
         std::nullopt,
         OnePixel(255, 255, 255, 128),
         {255, 128, 128, 255}},
        // Where the part is transparent only the base shows.
        {"base only",
         OnePixel(204, 204, 204, 0),
         std::nullopt,
         OnePixel(0, 255, 0, 200),
         {0, 255, 0, 200}},
    };
    for (const Case& c : cases) {
        Image out = VariationBaker::Bake(c.painted, c.sub ? &*c.sub : nullptr,
                                         c.base ? &*c.base : nullptr, kRedBlue);
        ASSERT_EQ(out.Width(), 1) << c.what;
        ASSERT_EQ(out.Height(), 1) << c.what;
        const uint8_t* p = out.At(0, 0);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(p[i], c.expected[i], 1) << c.what << " channel " << i;
    }
}

// The icon is exactly what the engine's kernel draws for a part image with the same pictures
// and colours: mask 1 the part, mask 2 the key, the base shown, masks lying on the base.
TEST(VariationBaker, IconIsTheEngineKernelsPictureOfTheSameInputs) {
    constexpr int W = 24, H = 16;
    Image painted(W, H), sub(W, H), base(W, H);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            uint8_t* p = painted.At(x, y);
            p[0] = static_cast<uint8_t>(x * 11);
            p[1] = static_cast<uint8_t>(y * 16);
            p[2] = static_cast<uint8_t>((x + y) * 5);
            p[3] = static_cast<uint8_t>(x == 0 ? 0 : 255 - y * 3);
            uint8_t* k = sub.At(x, y);
            k[0] = x % 3 == 0 ? 255 : 0;
            k[1] = x % 3 == 1 ? 255 : 0;
            k[2] = y % 2 ? 255 : 0;
            k[3] = static_cast<uint8_t>(x < W / 2 ? 255 : y * 16);
            uint8_t* b = base.At(x, y);
            b[0] = b[1] = b[2] = 40;
            b[3] = y < 3 ? 255 : (y > H - 3 ? 90 : 0);
        }
    }
    const VariationBaker::Colours colours = {"E04080", "3060C0", "40C060",
                                             "FFD000", "00C0C0", "8020A0"};
    for (const bool withBase : {false, true}) {
        SCOPED_TRACE(withBase ? "with base" : "without base");
        engine::Material material(engine::Material::ColorVariation);
        material.SetTexture("_Color1Tex", TextureOf(painted));
        material.SetVector("_Color1TexAtlasOffset", {0, 0, 1, 1});
        material.SetVector("_Color1TexAtlasRect", {0, 1, 0, 1});
        material.SetTexture("_Color2Tex", TextureOf(sub));
        material.SetVector("_Color2TexAtlasOffset", {0, 0, 1, 1});
        material.SetVector("_Color2TexAtlasRect", {0, 1, 0, 1});
        if (withBase) material.SetFloat("_BaseColor", 1);
        const int c[6][3] = {{0xE0, 0x40, 0x80}, {0x30, 0x60, 0xC0}, {0x40, 0xC0, 0x60},
                             {0xFF, 0xD0, 0x00}, {0x00, 0xC0, 0xC0}, {0x80, 0x20, 0xA0}};
        for (int i = 0; i < 6; ++i)
            material.SetColor("_Color" + std::to_string(i + 1),
                              {c[i][0] / 255.0f, c[i][1] / 255.0f, c[i][2] / 255.0f, 1});
        const auto shown = engine::Sprite::FromTexture(TextureOf(withBase ? base : painted));
        const auto expected = engine::MaterialBaker::Bake(*shown, material);
        ASSERT_TRUE(expected);

        const Image out = VariationBaker::Bake(painted, &sub, withBase ? &base : nullptr, colours);
        ASSERT_EQ(out.Width(), W);
        ASSERT_EQ(out.Height(), H);
        EXPECT_EQ(out.Pixels(), expected->Pixels());
    }
}

}  // namespace
