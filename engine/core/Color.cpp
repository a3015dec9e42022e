/*
 * Parses hex colour text into floats, packs floats back into bytes and blends two colours;
 * HexDigit supplies FromHtml with the digit values.
 */
#include "engine/core/Color.h"

#include <algorithm>

namespace engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Color> Color::FromHtml(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    text.remove_prefix(1);
    const size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    int v[8];
    for (size_t i = 0; i < n; ++i) {
        v[i] = HexDigit(text[i]);
        if (v[i] < 0) return std::nullopt;
    }
    // Alpha stays 1 when the text gives only three channels.
    float ch[4] = {1, 1, 1, 1};
    if (n <= 4) {
        // Times 17 doubles the digit: 8 becomes 136, which is 0x88, so #F80 equals #FF8800.
        for (size_t i = 0; i < n; ++i) ch[i] = (v[i] * 17) / 255.0f;
    } else {
        for (size_t i = 0; i < n / 2; ++i) ch[i] = (v[2 * i] * 16 + v[2 * i + 1]) / 255.0f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

unsigned Color::ToRgba32() const {
    auto c = [](float f) {
        // Clamping keeps a channel out of its neighbour's bits, and adding 0.5 rounds: 0.5 gives
        // 128.
        return static_cast<unsigned>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return (c(r) << 24) | (c(g) << 16) | (c(b) << 8) | c(a);
}

}  // namespace engine
