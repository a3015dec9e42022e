/*
 * Recolours a picture pixel by pixel on the CPU: the key mask picks a region colour, the pixel's
 * luminance shades it, and dark pixels keep their own colour. Colours parsed from hexadecimal text
 * feed the painting step, where a missing one falls back to region 1.
 */
#include "tools/src/VariationPainter.h"

#include <algorithm>
#include <cmath>

namespace tools {

namespace {

// Below the low luminance a pixel counts as line art and is kept; above the high one it is fully
// recoloured, with a smooth blend between. At the tone reference the region colour appears
// unchanged.
constexpr float kLineLow = 0.18f;
constexpr float kLineHigh = 0.38f;
constexpr float kToneRef = 0.80f;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

float SmoothStep(float low, float high, float x) {
    float t = std::clamp((x - low) / (high - low), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The region a key-mask pixel marks (2 to 6), or 0 for none.
int RegionOf(const uint8_t* key) {
    // Channels count as on from 128. Black, white and magenta match no region.
    bool r = key[0] >= 128, g = key[1] >= 128, b = key[2] >= 128;
    if (r && g && !b) return 5;
    if (!r && g && b) return 6;
    if (r && !g && !b) return 2;
    if (!r && g && !b) return 3;
    if (!r && !g && b) return 4;
    return 0;
}

}  // namespace

std::optional<VariationPainter::Colour> VariationPainter::ParseHex(std::string_view text) {
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) {
        return std::nullopt;
    }
    for (char c : text) {
        if (HexDigit(c) < 0) return std::nullopt;
    }
    Colour colour;
    for (int i = 0; i < 3; ++i) {
        // Short forms repeat each digit, as 17 times 8 is 0x88: "F80" gives 255, 136, 0.
        int value = text.size() <= 4 ? HexDigit(text[i]) * 17
                                     : HexDigit(text[2 * i]) * 16 + HexDigit(text[2 * i + 1]);
        colour[i] = value / 255.0f;
    }
    return colour;
}

Image VariationPainter::Paint(const Image& mask1, const Image* sub, const Image* base,
                              const Colours& colours) {
    Image out(mask1.Width(), mask1.Height());
    const Colour first = colours[0].value_or(Colour{1, 1, 1});
    for (int y = 0; y < mask1.Height(); ++y) {
        for (int x = 0; x < mask1.Width(); ++x) {
            const uint8_t* painted = mask1.At(x, y);
            uint8_t* o = out.At(x, y);
            if (painted[3] != 0) {
                float c[3] = {painted[0] / 255.0f, painted[1] / 255.0f, painted[2] / 255.0f};
                float l = 0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2];
                Colour region = first;
                if (sub) {
                    const uint8_t* key = sub->At(x, y);
                    int index = key[3] != 0 ? RegionOf(key) : 0;
                    // Region 2 reads colours[1], and so on. The key's alpha mixes from region 1's
                    // colour, so soft mask edges fade between the two.
                    if (index > 0 && colours[index - 1]) {
                        float weight = key[3] / 255.0f;
                        for (int i = 0; i < 3; ++i) {
                            region[i] += ((*colours[index - 1])[i] - region[i]) * weight;
                        }
                    }
                }
                float s = l / kToneRef;
                float w = SmoothStep(kLineLow, kLineHigh, l);
                for (int i = 0; i < 3; ++i) {
                    // Up to the reference the colour is darkened: luminance 0.4 halves it. Above,
                    // it moves towards white: 0.9 goes halfway, 1.0 all the way.
                    float shaded = s <= 1.0f ? region[i] * s
                                             : region[i] + (1.0f - region[i]) * (s - 1.0f) /
                                                               (1.0f / kToneRef - 1.0f);
                    // Both ends of the blend lie in 0..1, so the rounded result fits a byte.
                    float value = c[i] + (std::clamp(shaded, 0.0f, 1.0f) - c[i]) * w;
                    o[i] = static_cast<uint8_t>(std::lround(value * 255.0f));
                }
                o[3] = painted[3];
            }
        }
    }
    if (base) out.DrawOver(*base);
    return out;
}

}  // namespace tools
