#include <gtest/gtest.h>

#include "pictures/PictureCapture.h"
#include "pictures/RatioButton.h"

namespace {

using Cut = PictureCapture::Cut;

// The guides mask what lies outside the picture: on a landscape canvas of W x H units, 0,
// (W - H) / 2 and (W - H * H / W) / 2 on each side.
TEST(PictureSizesTest, GuideWidthsFollowTheShape) {
    struct Case {
        engine::Vec2 canvas;
        float full, square, portrait;
    };
    const Case cases[] = {
        {{1920, 1080}, 0, 420, 656.25f},
        // 2400 x 1080 widens the canvas of a 1920 x 1080 reference to 2400 x 1080.
        {{2400, 1080}, 0, 660, 957},
        // 4:3 grows the canvas to 1920 x 1440 units.
        {{1920, 1440}, 0, 240, 420},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.canvas.x << "x" << c.canvas.y);
        EXPECT_FLOAT_EQ(RatioButton::GuideWidth(RatioButton::FullScreen, c.canvas), c.full);
        EXPECT_FLOAT_EQ(RatioButton::GuideWidth(RatioButton::Square, c.canvas), c.square);
        EXPECT_FLOAT_EQ(RatioButton::GuideWidth(RatioButton::Portrait, c.canvas), c.portrait);
    }
}

// Pictures are cut from the centre of a target of the screen's size times the scale, at full
// height, their widths truncated to whole pixels. At 2x the target is drawn again at twice the
// size, so the widths come from the doubled screen, not from the 1x widths doubled.
TEST(PictureSizesTest, CutsAtBothScreenSizesAndScales) {
    struct Case {
        int w, h, scale, ratio;
        Cut cut;
    };
    const Case cases[] = {
        {1920, 1080, 1, RatioButton::FullScreen, {1920, 1080, 0, 1920, 1080}},
        {1920, 1080, 1, RatioButton::Square, {1920, 1080, 420, 1080, 1080}},
        {1920, 1080, 1, RatioButton::Portrait, {1920, 1080, 656, 607, 1080}},
        {2400, 1080, 1, RatioButton::FullScreen, {2400, 1080, 0, 2400, 1080}},
        {2400, 1080, 1, RatioButton::Square, {2400, 1080, 660, 1080, 1080}},
        {2400, 1080, 1, RatioButton::Portrait, {2400, 1080, 957, 486, 1080}},
        {1920, 1080, 2, RatioButton::FullScreen, {3840, 2160, 0, 3840, 2160}},
        {1920, 1080, 2, RatioButton::Square, {3840, 2160, 840, 2160, 2160}},
        // 2 x 607 would be 1214.
        {1920, 1080, 2, RatioButton::Portrait, {3840, 2160, 1312, 1215, 2160}},
        {2400, 1080, 2, RatioButton::Square, {4800, 2160, 1320, 2160, 2160}},
        {2400, 1080, 2, RatioButton::Portrait, {4800, 2160, 1914, 972, 2160}},
        // 4:3 and the largest screen: the square's side squared overflows 32 bits.
        {1440, 1080, 1, RatioButton::Portrait, {1440, 1080, 315, 810, 1080}},
        {8192, 8000, 1, RatioButton::Portrait, {8192, 8000, 190, 7812, 8000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.w << "x" << c.h << " at " << c.scale << "x, ratio " << c.ratio);
        EXPECT_EQ(PictureCapture::For(c.ratio, c.w, c.h, c.scale), c.cut);
    }
}

}  // namespace
