/*
 * Supplies the arithmetic for points and offsets; the plain operators return new values, and the
 * compound assignments change the vector in place.
 */
#pragma once

#include <cmath>

namespace engine {

// A 2D vector or point in pixels.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    // Component-wise product.
    constexpr Vec2 Scale(Vec2 o) const { return {x * o.x, y * o.y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares the floats exactly, with no tolerance, so results of different calculations may
    // differ by a rounding step.
    constexpr bool operator==(const Vec2&) const = default;
    // Euclidean length.
    float Length() const { return std::sqrt(x * x + y * y); }
    // Linear interpolation from a to b.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
        // t is not clamped: from 0 to 10, t = 1.5 gives 15.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
};

}  // namespace engine
