#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"
#include "engine/widgets/Event.h"

namespace engine {

class Node;

// A scroll area: a content rectangle moved inside a viewport (usually clipped by a RectMask2D)
// by dragging and by the mouse wheel, horizontally and/or vertically. Released with speed, the
// content glides on and slows down (inertia); pulled past its ends it stretches with resistance
// and springs back (elastic), or stops at the ends (clamped).
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    // How far in pixels the content may lie beyond the viewport's edges before it is moved
    // back: less is a rounding difference of the bounds, and the content has settled.
    static constexpr float SettleTolerance = 0.01f;
    // What happens at the ends of the content.
    enum class MovementType { Unrestricted, Elastic, Clamped };

    const char* TypeName() const override { return "ScrollRect"; }

    Node* Content() const { return content.Get(); }
    void SetContent(Node* n);
    // The visible area (the scroll rect's own node when none is set).
    Node* Viewport() const;
    void SetViewport(Node* n);
    bool Horizontal() const { return horizontal; }
    void SetHorizontal(bool v) { horizontal = v; }
    bool Vertical() const { return vertical; }
    void SetVertical(bool v) { vertical = v; }
    MovementType GetMovementType() const { return movementType; }
    void SetMovementType(MovementType t) { movementType = t; }
    // Seconds the content takes to spring back (elastic).
    float Elasticity() const { return elasticity; }
    void SetElasticity(float v) { elasticity = v; }
    bool Inertia() const { return inertia; }
    void SetInertia(bool v) { inertia = v; }
    // Share of the speed kept after one second of gliding.
    float DecelerationRate() const { return decelerationRate; }
    void SetDecelerationRate(float v) { decelerationRate = v; }
    // Pixels moved per unit of wheel movement.
    float ScrollSensitivity() const { return scrollSensitivity; }
    void SetScrollSensitivity(float v) { scrollSensitivity = v; }

    // Speed of the content in pixels per second.
    Vec2 Velocity() const { return velocity; }
    void SetVelocity(Vec2 v) { velocity = v; }
    // Stops gliding at once.
    void StopMovement() { velocity = {}; }
    // True while a pointer drags the content.
    bool Dragging() const { return dragging; }

    // Scroll position in 0..1 per axis: x 0 shows the left end, y 0 the bottom end.
    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 p);
    float HorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    // Listeners for a changed scroll position (with the normalised position).
    Event<Vec2> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    // Reads content, viewport, horizontal, vertical, movementType ("Unrestricted", "Elastic",
    // "Clamped"), elasticity, inertia, decelerationRate and scrollSensitivity.
    void Configure(const nlohmann::json& fields, LayoutBinder& binder) override;
    void OnDisable() override;
    // Moves the content on (inertia and spring back) and reports changes.
    void LateUpdate() override;

  private:
    // The content's and the viewport's rectangles in the viewport's space.
    void UpdateBounds();
    // How far the content must move to lie within the ends, if it moved by `delta` first.
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 p);
    void SetNormalizedPosition(float value, int axis);
    bool LocalCursor(Vec2 screenPoint, Vec2& local) const;

    WeakHandle<Node> content;
    WeakHandle<Node> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 40;

    Vec2 velocity;
    bool dragging = false;
    bool scrolling = false;
    Vec2 pointerStartLocal;
    Vec2 contentStartPosition;
    engine::Rect viewBounds;
    engine::Rect contentBounds;
    engine::Rect prevViewBounds;
    engine::Rect prevContentBounds;
    Vec2 prevPosition;
    bool hasPrev = false;
};

}  // namespace engine
