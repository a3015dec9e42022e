/*
 * Encodes a small picture of known pixels to PNG bytes in memory, then decodes it three ways:
 * whole, one rectangle at a time, and several rectangles in one call. The whole decode is checked
 * against the pixel formula first, and after that serves as the reference for the single
 * rectangles, which in turn are the reference for the joint read. Damaged bytes and rectangles
 * that leave the picture must give an empty result, with the reason in the error string.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/PngDecoder.h"
#include "engine/render/Texture.h"
#include "support/RenderTestSupport.h"

using namespace engine;

namespace {

// PNG bytes of a 5 x 3 picture whose pixel (x, y) is (40 x, 80 y, 9, 50 + 40 x).
std::string Png() {
    // The largest values are 160 in red and green and 210 in alpha, so no channel wraps in a byte
    // and each column and row stays distinct.
    Texture picture("source", 5, 3, {});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            rendertest::SetPixel(picture, x, y, 40 * x, 80 * y, 9, 50 + 40 * x);
    const std::string bytes = rendertest::PngBytes(picture, "png_decoder");
    EXPECT_FALSE(bytes.empty());
    return bytes;
}

TEST(PngDecoderTest, TheWholePictureAndEveryRectangleOfItDecodeToTheSamePixels) {
    const std::string bytes = Png();
    int w = 0, h = 0;
    std::string error;
    const auto whole = PngDecoder::Decode(bytes, w, h, error);
    ASSERT_TRUE(whole) << error;
    ASSERT_EQ(w, 5);
    ASSERT_EQ(h, 3);
    EXPECT_EQ(PngDecoder::Size(bytes), std::make_pair(5, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            // Rows are tightly packed RGBA, 20 bytes each: pixel (2, 1) starts at byte (1 * 5 + 2)
            // * 4 = 28.
            const uint8_t* p = whole->data() + (y * 5 + x) * 4;
            EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}),
                      (std::vector<int>{40 * x, 80 * y, 9, 50 + 40 * x}));
        }
    // The full picture, a block touching the right and bottom edges, the last pixel alone, and one
    // pixel of the first column.
    const int rects[][4] = {{0, 0, 5, 3}, {2, 1, 3, 2}, {4, 2, 1, 1}, {0, 1, 1, 1}};
    for (const auto& r : rects) {
        const auto part = PngDecoder::DecodeRect(bytes, r[0], r[1], r[2], r[3], error);
        ASSERT_TRUE(part) << error;
        ASSERT_EQ(part->size(), static_cast<size_t>(r[2] * r[3] * 4));
        for (int j = 0; j < r[3]; ++j)
            EXPECT_EQ(0, std::memcmp(part->data() + j * r[2] * 4,
                                     whole->data() + ((r[1] + j) * 5 + r[0]) * 4, r[2] * 4))
                << r[0] << "," << r[1] << " " << r[2] << "x" << r[3] << " row " << j;
    }
    // The same rectangles read together in one pass, overlapping and out of row order, give
    // each its own pixels.
    std::vector<PngDecoder::Box> boxes;
    for (const auto& r : rects) boxes.push_back({r[0], r[1], r[2], r[3]});
    const auto together = PngDecoder::DecodeRects(bytes, boxes, error);
    ASSERT_TRUE(together) << error;
    ASSERT_EQ(together->size(), boxes.size());
    for (size_t k = 0; k < boxes.size(); ++k)
        EXPECT_EQ((*together)[k], PngDecoder::DecodeRect(bytes, boxes[k].x, boxes[k].y, boxes[k].w,
                                                         boxes[k].h, error))
            << "box " << k;
}

TEST(PngDecoderTest, DamagedBytesAndRectanglesOffThePictureAreRefusedWithAReason) {
    const std::string bytes = Png();
    std::string cut = bytes.substr(0, bytes.size() / 2);
    std::string garbled = bytes;
    // The first 40 bytes hold the PNG signature and the header chunk, 33 bytes together, and the
    // last 12 are the end chunk. Both stay whole, so the size is still readable and the refusal
    // has to come from what lies between.
    for (size_t i = 40; i < garbled.size() - 12; i += 7)
        garbled[i] = static_cast<char>(~garbled[i]);
    int w = 0, h = 0;
    for (const std::string* damaged : {&cut, &garbled}) {
        std::string error;
        EXPECT_FALSE(PngDecoder::Decode(*damaged, w, h, error));
        EXPECT_FALSE(error.empty());
        // Emptied so that the message of the full decode cannot pass for one from the rectangle
        // decode.
        error.clear();
        EXPECT_FALSE(PngDecoder::DecodeRect(*damaged, 0, 1, 5, 2, error));
        EXPECT_FALSE(error.empty());
    }
    // In turn: starts left of column 0, reaches column 5 of a picture whose last is 4, starts
    // below the last row 2, and has no width.
    const int offPicture[][4] = {{-1, 0, 2, 2}, {4, 0, 2, 1}, {0, 3, 1, 1}, {0, 0, 0, 1}};
    for (const auto& r : offPicture) {
        std::string error;
        EXPECT_FALSE(PngDecoder::DecodeRect(bytes, r[0], r[1], r[2], r[3], error));
        EXPECT_EQ(error, "the rectangle does not lie on the picture");
        error.clear();
        EXPECT_FALSE(
            PngDecoder::DecodeRects(bytes, {{0, 0, 1, 1}, {r[0], r[1], r[2], r[3]}}, error))
            << "one box off the picture refuses the read";
        EXPECT_EQ(error, "the rectangle does not lie on the picture");
    }
    std::string error;
    EXPECT_FALSE(PngDecoder::Size("not a picture"));
    EXPECT_FALSE(PngDecoder::DecodeRect("not a picture", 0, 0, 1, 1, error));
}

}  // namespace
