#pragma once

#include "engine/core/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

// Clips every graphic below its node to its rectangle (scroll areas). Drawing and hit tests
// both respect it. A rotated rectangle clips by its axis-aligned bounds.
class RectMask2D : public Component {
  public:
    const char* TypeName() const override { return "RectMask2D"; }
    DrawRole GetDrawRole() const final { return DrawRole::Mask; }
    // The node's rectangle in world space (axis-aligned bounds).
    engine::Rect WorldRect() const;
};

}  // namespace engine
