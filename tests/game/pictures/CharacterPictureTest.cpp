#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "pictures/CharacterPicture.h"

namespace {

// One pixel of the character: its straight colour and alpha, and how it is blended.
struct Pixel {
    const char* name;
    uint8_t r, g, b, a;
    // Multiplied with what lies under it instead of laid over it.
    bool multiply;
};

// What a pixel becomes over an opaque background of grey level `under`.
uint8_t Over(const Pixel& p, int channel, int under) {
    const int c = channel == 0 ? p.r : channel == 1 ? p.g : p.b;
    if (p.multiply) return uint8_t((c * under + 127) / 255 * p.a / 255 + under * (255 - p.a) / 255);
    return uint8_t((c * p.a + under * (255 - p.a) + 127) / 255);
}

// The picture drawn over black and over white comes back as straight colour and alpha, so that
// laid over white again it is the drawing over white within 2 per channel; pixels that are laid
// over (not multiplied) also keep their alpha.
TEST(CharacterPictureTest, TwoDrawingsGiveStraightColourAndAlpha) {
    const Pixel pixels[] = {
        {"transparent", 0, 0, 0, 0, false},         {"opaque", 200, 40, 90, 255, false},
        {"half", 250, 128, 0, 128, false},          {"faint edge", 10, 200, 30, 3, false},
        {"white, half", 255, 255, 255, 100, false}, {"black, opaque", 0, 0, 0, 255, false},
        {"multiplied", 240, 160, 170, 255, true},   {"multiplied edge", 230, 90, 120, 60, true},
    };
    const int n = int(std::size(pixels));
    std::vector<uint8_t> black(size_t(n) * 4, 255), white(size_t(n) * 4, 255);
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c) {
            black[size_t(i) * 4 + c] = Over(pixels[i], c, 0);
            white[size_t(i) * 4 + c] = Over(pixels[i], c, 255);
        }
    const engine::Texture overBlack("black", n, 1, black), overWhite("white", n, 1, white);
    std::shared_ptr<engine::Texture> picture = CharacterPicture::Unblend(overBlack, overWhite);
    ASSERT_NE(picture, nullptr);
    const std::vector<uint8_t>& out = picture->Pixels();
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(pixels[i].name);
        const uint8_t* p = &out[size_t(i) * 4];
        if (!pixels[i].multiply) EXPECT_NEAR(p[3], pixels[i].a, 1);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR((p[c] * p[3] + 255 * (255 - p[3]) + 127) / 255, white[size_t(i) * 4 + c], 2)
                << "channel " << c;
        if (pixels[i].a == 255 && !pixels[i].multiply) {
            EXPECT_NEAR(p[0], pixels[i].r, 1);
            EXPECT_NEAR(p[1], pixels[i].g, 1);
            EXPECT_NEAR(p[2], pixels[i].b, 1);
        }
    }
    // Drawings of two sizes are no pair.
    const engine::Texture other("other", n + 1, 1, std::vector<uint8_t>(size_t(n + 1) * 4, 255));
    EXPECT_EQ(CharacterPicture::Unblend(overBlack, other), nullptr);
}

}  // namespace
