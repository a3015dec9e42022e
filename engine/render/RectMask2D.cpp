/*
 * Computes a clip mask's world rectangle from the extremes of its node's four world corners. A 100
 * x 100 square turned by 45 degrees gives bounds about 141 wide and high.
 */
#include "engine/render/RectMask2D.h"

#include <algorithm>

#include "engine/layout/ComponentRegistry.h"
#include "engine/scene/Node.h"

namespace engine {

engine::Rect RectMask2D::WorldRect() const {
    Vec2 c[4];
    Rect().WorldCorners(c);
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        y0 = std::min(y0, c[i].y);
        x1 = std::max(x1, c[i].x);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

MIMBREL_REGISTER_COMPONENT(RectMask2D)

}  // namespace engine
