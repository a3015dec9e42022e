/*
 * Moves a content node inside a viewport in answer to dragging and the wheel, and carries the
 * movement on each frame. UpdateBounds measures both rectangles in the viewport's space, and
 * CalculateOffset turns them into the correction that brings the content back to its ends, so the
 * bounds must be fresh before an offset is asked for. The pointer handlers place the content
 * directly; LateUpdate then applies spring or glide, derives the drag speed from the distance
 * moved, and reports a changed position to listeners. The dragging and scrolling flags tell
 * LateUpdate which input came before it.
 */
#include "engine/widgets/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/widgets/LayoutRebuilder.h"

namespace engine {

namespace {

float& AxisOf(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
// Read-only twin of the overload above, needed for temporaries such as the result of Min() or
// Size().
float AxisOf(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far content pulled past an end by `overStretching` appears to move: less and less.
float RubberDelta(float overStretching, float viewSize) {
    // A view without size would divide by zero below.
    if (viewSize <= 0) return 0;
    const float sign = overStretching < 0 ? -1.0f : 1.0f;
    // The result approaches viewSize but never reaches it. With a view of 400, a pull of 100 gives
    // (1 - 1 / 1.1375) * 400, about 48, and a pull of 400 gives about 142.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// A critically damped spring towards `target`; updates `velocity`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite when the elasticity is 0; the spring then closes almost at once.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // A cheap approximation of e^-x that stays between 0 and 1 for positive x, so long frames
    // remain stable. With smoothTime 0.1 and dt 0.02, x is 0.4 and exp about 0.67; content at rest
    // 100 from its target ends the step about 94 away.
    const float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((target - current > 0) == (output > target)) {
        output = target;
        // Comes out as 0, since output was just set to the target. The division needs dt above 0,
        // which LateUpdate checks before calling.
        velocity = (output - target) / dt;
    }
    return output;
}

}  // namespace

// Nothing is measured here; the methods that need the bounds call UpdateBounds first.
void ScrollRect::SetContent(Node* n) {
    content = n;
}

void ScrollRect::SetViewport(Node* n) {
    viewport = n;
}

Node* ScrollRect::Viewport() const {
    if (Node* v = viewport.Get()) return v;
    return GetNode();
}

// Refreshes viewBounds and contentBounds from the current transforms. Without content,
// contentBounds is left empty.
void ScrollRect::UpdateBounds() {
    Node* view = Viewport();
    viewBounds = view->Rect().LocalRect();
    Node* c = content.Get();
    if (!c) {
        contentBounds = {};
        return;
    }
    Vec2 corners[4];
    c->Rect().WorldCorners(corners);
    // The corners go from world space into the viewport's space, where the min and max below
    // enclose them even when the content is rotated or scaled relative to the view.
    const Affine2D toView = view->Rect().WorldMatrix().Inverse();
    Vec2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 max{-min.x, -min.y};
    for (const Vec2& w : corners) {
        const Vec2 p = toView.Apply(w);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    // Content smaller than the view is treated as the view's size, growing about its pivot.
    const Vec2 pivot = c->Rect().Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float diff =
            AxisOf(viewBounds.Size(), axis) - (AxisOf(max, axis) - AxisOf(min, axis));
        if (diff > 0) {
            // The pivot splits the missing size between both sides. A content 300 high in a view
            // of 400 lacks 100: with pivot y 1 all of it goes below, so the content rests at the
            // top; with 0.5 each side gets 50.
            AxisOf(min, axis) -= diff * AxisOf(pivot, axis);
            AxisOf(max, axis) += diff * (1 - AxisOf(pivot, axis));
        }
    }
    contentBounds = {min.x, min.y, max.x - min.x, max.y - min.y};
}

// Works on the bounds of the last UpdateBounds, with `delta` counted from the content's position
// at that time. A view of 0..400 and content at 50..650 give -50. The two cases cannot both apply,
// because UpdateBounds makes the content at least as large as the view. Axes that do not scroll
// keep an offset of 0.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    const bool enabled[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) continue;
        const float min = AxisOf(contentBounds.Min(), axis) + AxisOf(delta, axis);
        const float max = AxisOf(contentBounds.Max(), axis) + AxisOf(delta, axis);
        const float viewMin = AxisOf(viewBounds.Min(), axis);
        const float viewMax = AxisOf(viewBounds.Max(), axis);
        // Within the tolerance the content has settled: a rounding difference of the bounds
        // must not move it back and forth from frame to frame.
        if (min > viewMin + SettleTolerance)
            AxisOf(offset, axis) = viewMin - min;
        else if (max < viewMax - SettleTolerance)
            AxisOf(offset, axis) = viewMax - max;
    }
    return offset;
}

// Moves the content only along the enabled axes; the other coordinate keeps its current value
// whatever the caller passes. The bounds are measured again after a move so that they match the
// new position.
void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
    Node* c = content.Get();
    if (!c) return;
    const Vec2 current = c->Rect().AnchoredPosition();
    if (!horizontal) p.x = current.x;
    if (!vertical) p.y = current.y;
    if (p != current) {
        c->Rect().SetAnchoredPosition(p);
        UpdateBounds();
    }
}

bool ScrollRect::LocalCursor(Vec2 screenPoint, Vec2& local) const {
    const RectTransform& r = Viewport()->Rect();
    // A viewport scaled to zero has no inverse matrix, so no local point exists. `local` stays
    // untouched and the callers drop the event.
    if (r.WorldMatrix().Determinant() == 0) return false;
    local = r.WorldToLocal(screenPoint);
    return true;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // A touch stops the gliding list.
    velocity = {};
}

// Remembers where pointer and content started. The dragging flag is set last, so OnDrag does
// nothing unless both starting points were stored.
void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    if (!LocalCursor(e.position, pointerStartLocal)) return;
    contentStartPosition = content->Rect().AnchoredPosition();
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging || !IsActiveAndEnabled() || !content) return;
    Vec2 local;
    if (!LocalCursor(e.position, local)) return;
    UpdateBounds();
    // Counted from the start of the drag, not from the last event, so the elastic resistance is
    // not applied again to an already stretched position.
    Vec2 position = contentStartPosition + (local - pointerStartLocal);
    const Vec2 offset = CalculateOffset(position - content->Rect().AnchoredPosition());
    // Puts the content exactly at its end; for Clamped that is final. Elastic then gives back part
    // of the pull: dragged 100 past an end of a 400 view, the content shows about 48 past it.
    position += offset;
    if (movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis)
            if (AxisOf(offset, axis) != 0)
                AxisOf(position, axis) -=
                    RubberDelta(AxisOf(offset, axis), AxisOf(viewBounds.Size(), axis));
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    Vec2 delta = e.scrollDelta;
    // The wheel turned up shows what lies above: the content moves down.
    delta.y = -delta.y;
    // With a single scrolling axis the stronger wheel direction drives it, so a sideways wheel
    // also scrolls a vertical list. Wheel (2, 1) becomes (2, -1) after the flip and then (0, 2).
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vec2 position = content->Rect().AnchoredPosition() + delta * scrollSensitivity;
    // Only Clamped stops at the end here. Elastic content may be pushed past it and is brought
    // back by LateUpdate.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->Rect().AnchoredPosition());
    SetContentAnchoredPosition(position);
    // Lasts until the end of the next LateUpdate, which springs back more gently in a frame with
    // wheel input.
    scrolling = true;
}

// The order matters: layout first, then bounds, then movement, then the speed of a drag, and last
// the comparison with the previous frame.
void ScrollRect::LateUpdate() {
    Node* c = content.Get();
    if (!c) return;
    // Positions depend on the content's size, which its layout sets.
    LayoutRebuilder::ForceRebuild(c);
    UpdateBounds();
    const float dt = Time::UnscaledDeltaTime();
    Vec2 offset = CalculateOffset({});
    if (dt > 0) {
        // While dragged, the pointer alone places the content. Settled content without speed is
        // not touched at all.
        if (!dragging && (offset != Vec2{} || velocity != Vec2{})) {
            Vec2 position = c->Rect().AnchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                float& speed = AxisOf(velocity, axis);
                // Decided per axis: one may spring back while the other still glides. The spring's
                // target is the current position plus the offset, which is the end itself.
                if (movementType == MovementType::Elastic && AxisOf(offset, axis) != 0) {
                    const float smoothTime = scrolling ? elasticity * 3 : elasticity;
                    AxisOf(position, axis) = SmoothDamp(
                        AxisOf(position, axis), AxisOf(position, axis) + AxisOf(offset, axis),
                        speed, smoothTime, dt);
                    if (std::fabs(speed) < 1) speed = 0;
                } else if (inertia) {
                    // The power makes the slowdown independent of the frame rate. With a rate of
                    // 0.135, a speed of 1000 is about 135 after one second, in however many
                    // frames.
                    speed *= std::pow(decelerationRate, dt);
                    // The decay alone would never reach 0, and the content would creep on by tiny
                    // amounts.
                    if (std::fabs(speed) < 1) speed = 0;
                    AxisOf(position, axis) += speed * dt;
                } else {
                    speed = 0;
                }
            }
            if (movementType == MovementType::Clamped) {
                // The glide may have carried the content past an end in this step, so the offset
                // is taken again for the new position.
                offset = CalculateOffset(position - c->Rect().AnchoredPosition());
                position += offset;
            }
            SetContentAnchoredPosition(position);
        }
        if (dragging && inertia) {
            // prevPosition still holds the last frame's value here; it is updated further down.
            // The blend evens out jerky pointer events, using a sixth of the new speed at 60
            // frames per second. Content held still before release loses its speed and does not
            // glide off.
            const Vec2 newVelocity = (c->Rect().AnchoredPosition() - prevPosition) / dt;
            velocity = Vec2::Lerp(velocity, newVelocity, std::min(1.0f, dt * 10));
        }
    }
    const Vec2 now = c->Rect().AnchoredPosition();
    if (!hasPrev || viewBounds != prevViewBounds || contentBounds != prevContentBounds ||
        now != prevPosition) {
        // The first pass only records a starting state, so listeners hear nothing until something
        // changes. The previous values are stored before the call, so a move made by a listener is
        // noticed and reported in the next frame.
        const bool report = hasPrev;
        prevViewBounds = viewBounds;
        prevContentBounds = contentBounds;
        prevPosition = now;
        hasPrev = true;
        if (report) onValueChanged.Invoke(NormalizedPosition());
    }
    scrolling = false;
}

Vec2 ScrollRect::NormalizedPosition() {
    return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetNormalizedPosition(p.x, 0);
    SetNormalizedPosition(p.y, 1);
}

float ScrollRect::HorizontalNormalizedPosition() {
    UpdateBounds();
    const float hidden = contentBounds.width - viewBounds.width;
    // Content that fits has nothing hidden to divide by, so the result is one of the two ends.
    if (hidden <= 0) return viewBounds.x > contentBounds.x ? 1.0f : 0.0f;
    // With a view 400 wide at 0 and content 1000 wide starting at -150, 150 of 600 hidden pixels
    // lie to the left, giving 0.25.
    return (viewBounds.x - contentBounds.x) / hidden;
}

float ScrollRect::VerticalNormalizedPosition() {
    UpdateBounds();
    const float hidden = contentBounds.height - viewBounds.height;
    if (hidden <= 0) return viewBounds.y > contentBounds.y ? 1.0f : 0.0f;
    // Measured from the lower edges: 0 when the bottoms meet, 1 when all the hidden height lies
    // below the view.
    return (viewBounds.y - contentBounds.y) / hidden;
}

// The inverse of the getters: with 600 hidden and the view starting at 0, a value of 0.25 puts the
// content's lower edge on this axis at -150. Values outside 0..1 are not clamped and place the
// content past its end. A non-finite value is ignored.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    Node* c = content.Get();
    if (!c || !std::isfinite(value)) return;
    // The hidden size depends on the content's size, which may be out of date until its layout has
    // run.
    LayoutRebuilder::ForceRebuild(c);
    UpdateBounds();
    const float hidden = AxisOf(contentBounds.Size(), axis) - AxisOf(viewBounds.Size(), axis);
    const float contentMin = AxisOf(viewBounds.Min(), axis) - value * hidden;
    Vec2 position = c->Rect().AnchoredPosition();
    const float delta = contentMin - AxisOf(contentBounds.Min(), axis);
    if (std::fabs(delta) <= 0.01f) return;
    AxisOf(position, axis) += delta;
    // Set directly, not through SetContentAnchoredPosition, so that code can also position an axis
    // the user cannot scroll. Listeners are told by the next LateUpdate.
    c->Rect().SetAnchoredPosition(position);
    // A remaining glide would carry the content away from the requested position.
    AxisOf(velocity, axis) = 0;
    UpdateBounds();
}

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(ScrollRect, "",
                      {{"content", Node},
                       {"viewport", Node},
                       {"horizontal", Bool},
                       {"vertical", Bool},
                       {"movementType", Text},
                       {"elasticity", Number},
                       {"inertia", Bool},
                       {"decelerationRate", Number},
                       {"scrollSensitivity", Number}})

void ScrollRect::Configure(const nlohmann::json& f, LayoutBinder& binder) {
    // An absent field keeps the node set before. The movement type differs: when absent it is read
    // as "Elastic". An unknown name is logged and leaves the type unchanged.
    if (f.contains("content")) content = binder.FindNode(f, "content");
    if (f.contains("viewport")) viewport = binder.FindNode(f, "viewport");
    horizontal = LayoutBinder::Bool(f, "horizontal", horizontal);
    vertical = LayoutBinder::Bool(f, "vertical", vertical);
    const std::string m = LayoutBinder::String(f, "movementType", "Elastic");
    if (m == "Unrestricted")
        movementType = MovementType::Unrestricted;
    else if (m == "Elastic")
        movementType = MovementType::Elastic;
    else if (m == "Clamped")
        movementType = MovementType::Clamped;
    else
        Log::WarningF("{}: unknown movement type '{}' on '{}'", binder.Source(), m,
                      GetNode()->Name());
    elasticity = LayoutBinder::Float(f, "elasticity", elasticity);
    inertia = LayoutBinder::Bool(f, "inertia", inertia);
    // A rate above 1 would speed the glide up, and a negative one has no real power for a
    // fractional dt.
    decelerationRate =
        std::clamp(LayoutBinder::Float(f, "decelerationRate", decelerationRate), 0.0f, 1.0f);
    scrollSensitivity = LayoutBinder::Float(f, "scrollSensitivity", scrollSensitivity);
}

// Ends the drag and the glide, so that a re-enabled scroll rect starts at rest and ignores further
// drag events until a new drag begins.
void ScrollRect::OnDisable() {
    dragging = false;
    scrolling = false;
    velocity = {};
}

MIMBREL_REGISTER_COMPONENT(ScrollRect)

}  // namespace engine
