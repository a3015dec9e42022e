#pragma once

#include "engine/core/Vec2.h"

namespace engine {

// A 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // The transform that leaves every point where it is.
    static constexpr Affine2D Identity() { return {}; }
    // A pure translation.
    static Affine2D Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    // A pure scale about the origin.
    static Affine2D Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // A counter-clockwise rotation about the origin (y up), in degrees.
    static Affine2D Rotate(float degrees);

    // This transform applied after `o` (this * o).
    Affine2D operator*(const Affine2D& o) const;
    // Maps a point.
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Maps a direction (no translation).
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // The inverse transform; the identity when this one is singular.
    Affine2D Inverse() const;
    // Determinant of the linear part (negative when the transform mirrors).
    float Determinant() const { return a * d - b * c; }
};

}  // namespace engine
