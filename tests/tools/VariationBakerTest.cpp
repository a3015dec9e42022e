#include <gtest/gtest.h>

#include <array>
#include <optional>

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

// A picture of several texels through the whole icon path: the part picture is mask 1, the key
// is mask 2, the base is drawn over the recolour; each texel shows its own key's region, also
// where the same paint repeats under another key.
TEST(VariationBaker, IconPixelsFollowTheirOwnPaintKeyAndBase) {
    using Texel = std::array<int, 4>;
    constexpr int W = 5, H = 2;
    const Texel none{0, 0, 0, 0}, tone{204, 204, 204, 255}, red{255, 0, 0, 255};
    const Texel painted[H][W] = {
        {tone, tone, tone, tone, {204, 204, 204, 0}},
        {{102, 102, 102, 128}, {255, 255, 255, 255}, {30, 20, 40, 255}, tone, tone},
    };
    const Texel keys[H][W] = {
        {none, red, {0, 255, 0, 255}, {0, 0, 255, 255}, none},
        {red, none, red, {255, 0, 0, 128}, none},
    };
    const Texel base[H][W] = {
        {{10, 20, 30, 255}, {255, 255, 255, 128}, none, none, {0, 255, 0, 200}},
        {none, none, none, none, {255, 255, 255, 128}},
    };
    // Region 1 red, 2 blue, 3 green; a blue key names region 4, which has no colour.
    const VariationBaker::Colours colours = {"FF0000", "0000FF", "00FF00", "", "", ""};
    const Texel withoutBase[H][W] = {
        {red, {0, 0, 255, 255}, {0, 255, 0, 255}, red, none},
        {{0, 0, 128, 128}, {255, 255, 255, 255}, {30, 20, 40, 255}, {127, 0, 128, 255}, red},
    };
    const Texel withBase[H][W] = {
        {{10, 20, 30, 255}, {128, 128, 255, 255}, {0, 255, 0, 255}, red, {0, 255, 0, 200}},
        {{0, 0, 128, 128},
         {255, 255, 255, 255},
         {30, 20, 40, 255},
         {127, 0, 128, 255},
         {255, 128, 128, 255}},
    };
    auto imageOf = [](const Texel(&texels)[H][W]) {
        Image image(W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                for (int c = 0; c < 4; ++c)
                    image.At(x, y)[c] = static_cast<uint8_t>(texels[y][x][c]);
        return image;
    };
    const Image paintedImage = imageOf(painted), keyImage = imageOf(keys),
                baseImage = imageOf(base);
    for (const bool hasBase : {false, true}) {
        SCOPED_TRACE(hasBase ? "with base" : "without base");
        const Image out =
            VariationBaker::Bake(paintedImage, &keyImage, hasBase ? &baseImage : nullptr, colours);
        ASSERT_EQ(out.Width(), W);
        ASSERT_EQ(out.Height(), H);
        const auto& want = hasBase ? withBase : withoutBase;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                for (int c = 0; c < 4; ++c)
                    EXPECT_NEAR(out.At(x, y)[c], want[y][x][c], 1)
                        << x << "," << y << " channel " << c;
    }
}

}  // namespace
