/*
 * Checks hex colour parsing and the recolouring of pictures. The pictures are single pixels, so
 * each expected channel can be worked out by hand from one paint pixel, an optional key pixel, an
 * optional base pixel and the region colours.
 */
#include <gtest/gtest.h>

#include "tools/src/VariationPainter.h"

namespace {

using tools::Image;
using tools::VariationPainter;

// Builds a 1x1 picture by writing the four channels through the pointer At returns, in the order
// red, green, blue, alpha.
Image OnePixel(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    Image image(1, 1);
    uint8_t* p = image.At(0, 0);
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
    return image;
}

TEST(VariationPainter, ReadsHexColoursOfEveryLength) {
    struct Case {
        const char* text;
        std::optional<VariationPainter::Colour> colour;
    };
    // Three-digit text doubles each digit, so F80 reads as FF8800 and its green is 0x88 = 136. The
    // last two of eight digits do not change the three channels compared. A leading # is refused.
    const Case cases[] = {
        {"FF8000", VariationPainter::Colour{1.0f, 128 / 255.0f, 0.0f}},
        {"ff800080", VariationPainter::Colour{1.0f, 128 / 255.0f, 0.0f}},
        {"F80", VariationPainter::Colour{1.0f, 136 / 255.0f, 0.0f}},
        {"", std::nullopt},
        {"GG0000", std::nullopt},
        {"#FF0000", std::nullopt},
    };
    for (const Case& c : cases) {
        auto colour = VariationPainter::ParseHex(c.text);
        // This has to stop the test on a mismatch, because the loop below dereferences both
        // optionals after testing only one.
        ASSERT_EQ(colour.has_value(), c.colour.has_value()) << c.text;
        if (colour) {
            for (int i = 0; i < 3; ++i) EXPECT_NEAR((*colour)[i], (*c.colour)[i], 1e-6) << c.text;
        }
    }
}

TEST(VariationPainter, RecoloursByRegionKeepingShadingAndLines) {
    // Only the first two regions get a colour; the "unset region" case needs the third to have
    // none.
    VariationPainter::Colours colours;
    colours[0] = VariationPainter::Colour{1.0f, 0.0f, 0.0f};  // region 1: red
    colours[1] = VariationPainter::Colour{0.0f, 0.0f, 1.0f};  // region 2: blue
    struct Case {
        const char* what;
        Image painted;
        std::optional<Image> sub;
        std::array<int, 4> expected;
    };
    const Case cases[] = {
        // Luminance 0.80 (grey 204) is the main tone: the region colour itself.
        {"main tone", OnePixel(204, 204, 204, 255), std::nullopt, {255, 0, 0, 255}},
        // Half the tone: half the colour; alpha is kept.
        {"shadow", OnePixel(102, 102, 102, 128), std::nullopt, {128, 0, 0, 128}},
        // Brighter than the tone lightens towards white.
        {"highlight", OnePixel(255, 255, 255, 255), std::nullopt, {255, 255, 255, 255}},
        // Dark outlines stay as painted.
        {"line art", OnePixel(30, 20, 40, 255), std::nullopt, {30, 20, 40, 255}},
        // A pure red key marks region 2.
        {"key mask", OnePixel(204, 204, 204, 255), OnePixel(255, 0, 0, 255), {0, 0, 255, 255}},
        // Green marks region 3, which has no colour: region 1 stays.
        {"unset region", OnePixel(204, 204, 204, 255), OnePixel(0, 255, 0, 255), {255, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        Image out = VariationPainter::Paint(c.painted, c.sub ? &*c.sub : nullptr, nullptr, colours);
        const uint8_t* p = out.At(0, 0);
        // One step of tolerance absorbs rounding: half of 255 is 127.5, and the shadow case
        // expects 128.
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(p[i], c.expected[i], 1) << c.what << " channel " << i;
    }
}

TEST(VariationPainter, BaseIsDrawnOverTheRecolouredPicture) {
    VariationPainter::Colours colours;
    colours[0] = VariationPainter::Colour{0.0f, 1.0f, 0.0f};
    Image painted = OnePixel(204, 204, 204, 255);
    Image base = OnePixel(255, 255, 255, 128);
    // The base covers 128/255 of the result. Red is 255 * 128/255 + 0 * 127/255 = 128, while green
    // is 255 in both layers and stays 255. The paint below is opaque, so the alpha stays 255.
    Image out = VariationPainter::Paint(painted, nullptr, &base, colours);
    EXPECT_NEAR(out.At(0, 0)[0], 128, 1);
    EXPECT_NEAR(out.At(0, 0)[1], 255, 1);
    EXPECT_EQ(out.At(0, 0)[3], 255);
}

}  // namespace
