#pragma once

#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;
class RenderContext;

// Base of everything drawn on a canvas (images, raw images, texts): a tint colour, whether it
// catches pointer rays, and its hit test. Screen points are in pixels of the logical screen
// with the origin at the lower-left corner and y up (the same space as world space).
class Graphic : public Component {
  public:
    DrawRole GetDrawRole() const final { return DrawRole::Graphic; }
    Color GetColor() const { return color; }
    virtual void SetColor(const Color& c) { color = c; }
    // Whether pointer rays stop at this graphic.
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool v) { raycastTarget = v; }

    // The canvas this graphic is drawn on (nearest canvas at or above its node), or null.
    Canvas* GetCanvas() const;
    // True when the screen point lies on the graphic: inside its rectangle, inside every clip
    // area above it, and on an opaque enough texel where an alpha threshold is set. Decided from
    // layout and CPU-side pixels only, never from what was drawn. A canvas group above that
    // does not block rays makes it false.
    virtual bool Raycast(Vec2 screenPoint) const;
    // Draws the graphic (called by the renderer in draw order).
    virtual void Draw(RenderContext& context) = 0;
    // Adds what the next Draw will read of pictures that are not in memory, so that the
    // renderer can decode it ahead, side by side (nothing by default).
    virtual void CollectNeeds(std::vector<Texture::Need>& /*needs*/) {}

    // The colour to draw with: the tint times the alpha of every canvas group above.
    Color DrawColor() const;
    // The intersection of every clip area above (world space), or none when nothing clips.
    std::optional<engine::Rect> WorldClip() const;

    void Configure(const nlohmann::json& fields, LayoutBinder& binder) override;

  protected:
    // Whether a point inside the rectangle (local space) hits; images test sprite alpha here.
    virtual bool HitsLocalPoint(Vec2 /*localPoint*/) const { return true; }

    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
};

}  // namespace engine
