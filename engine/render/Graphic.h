#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;
class RenderContext;

// Base of everything drawn on a canvas (images, raw images, texts): a tint colour, whether it
// catches pointer rays, and its hit test. Screen points are in pixels of the logical screen
// with the origin at the lower-left corner and y up (the same space as world space).
class Graphic : public Component {
public:
    Color GetColor() const { return color; }
    virtual void SetColor(const Color& c) { color = c; }
    // Whether pointer rays stop at this graphic.
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool v) { raycastTarget = v; }

    // The canvas this graphic is drawn on (nearest canvas at or above its node), or null.
    Canvas* GetCanvas() const;
    // True when the screen point lies on the graphic: inside its rectangle, inside every clip
    // area above it, and on an opaque enough texel where an alpha threshold is set. Decided from
    // layout and CPU-side pixels only, never from what was drawn.
    virtual bool Raycast(Vec2 screenPoint) const;
    // Draws the graphic (called by the renderer in draw order).
    virtual void Draw(RenderContext& context) = 0;

    void Configure(const nlohmann::json& fields, LayoutBinder& binder) override;

protected:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
};

}  // namespace engine
