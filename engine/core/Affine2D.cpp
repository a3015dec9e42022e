/*
 * Builds, composes and inverts transforms whose six floats form the columns (a, b), (c, d) and
 * (tx, ty).
 */
#include "engine/core/Affine2D.h"

#include <cmath>
#include <numbers>

namespace engine {

Affine2D Affine2D::Rotate(float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

Affine2D Affine2D::operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2D Affine2D::Inverse() const {
    const float det = Determinant();
    // A scale of zero on one axis ends here, before the division could yield infinities.
    if (std::fabs(det) < 1e-12f) return Identity();
    const float id = 1.0f / det;
    Affine2D r{d * id, -b * id, -c * id, a * id, 0, 0};
    // Uses the inverted linear part, so it must come after r's first four fields.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

}  // namespace engine
