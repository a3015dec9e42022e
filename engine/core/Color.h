#pragma once

#include <optional>
#include <string_view>

namespace engine {

// An RGBA colour of four floats in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    constexpr bool operator==(const Color&) const = default;
    // Component-wise product (tints combine this way).
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // All four channels scaled by s.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // All four channels divided by s.
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    // Linear interpolation from a to b.
    static Color Lerp(const Color& a, const Color& b, float t);
    // Parses CSS hex notation "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (alpha 1 when absent).
    static std::optional<Color> FromHtml(std::string_view text);
    // The colour as 8-bit channels packed 0xRRGGBBAA.
    unsigned ToRgba32() const;
};

}  // namespace engine
