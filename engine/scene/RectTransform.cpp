/*
 * Works out where a node's rectangle lies from its anchors, pivot, offsets, scale and rotation,
 * caching the local rectangle and the world matrix. Setters store a value and mark caches stale;
 * LocalRect and WorldMatrix recompute on the next read, going up through the parents first.
 * Anchor, pivot and size changes mark both caches down the subtree, while a move, turn or scale
 * marks just the matrices.
 */
#include "engine/scene/RectTransform.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

void RectTransform::SetAnchorMin(Vec2 v) {
    anchorMin = v;
    Invalidate();
}
void RectTransform::SetAnchorMax(Vec2 v) {
    anchorMax = v;
    Invalidate();
}
void RectTransform::SetPivot(Vec2 v) {
    pivot = v;
    Invalidate();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    anchoredPosition = v;
    InvalidateWorld();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    sizeDelta = v;
    Invalidate();
}
void RectTransform::SetLocalScale(Vec2 v) {
    localScale = v;
    InvalidateWorld();
}
void RectTransform::SetLocalRotation(float degrees) {
    rotationZ = degrees;
    InvalidateWorld();
}
void RectTransform::SetLocalRotationY(float degrees) {
    rotationY = degrees;
    InvalidateWorld();
}

Rect RectTransform::ParentRect() const {
    if (node->parent) return node->parent->rect.LocalRect();
    return {};
}

Rect RectTransform::LocalRect() const {
    if (rectDirty) {
        // With a root matrix the anchors play no part: the size delta is the whole size.
        if (hasRootMatrix) {
            local = {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
        } else {
            const Rect p = ParentRect();
            // Anchors 0 to 1 under an 800 wide parent with a size delta of -20 give a width of
            // 780; equal anchors leave the size delta alone.
            const Vec2 size = (anchorMax - anchorMin).Scale(p.Size()) + sizeDelta;
            local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        }
        rectDirty = false;
    }
    return local;
}

Affine2D RectTransform::LocalMatrix() const {
    if (hasRootMatrix) return rootMatrix;
    const Rect p = ParentRect();
    const Vec2 aMin = p.Min() + anchorMin.Scale(p.Size());
    const Vec2 aMax = p.Min() + anchorMax.Scale(p.Size());
    const Vec2 pivotPos = aMin + (aMax - aMin).Scale(pivot) + anchoredPosition;
    // A half turn about the vertical axis mirrors x.
    const bool mirrored = std::fabs(std::fmod(std::fabs(rotationY), 360.0f) - 180.0f) < 90.0f;
    // Angles strictly between 90 and 270 degrees either way count as mirrored: -180 and 540 do, 90
    // does not.
    const Vec2 s{localScale.x * (mirrored ? -1.0f : 1.0f), localScale.y};
    // Applied right to left: scale and turn act about the pivot, which is then moved into place.
    return Affine2D::Translate(pivotPos) * Affine2D::Rotate(rotationZ) * Affine2D::Scale(s);
}

const Affine2D& RectTransform::WorldMatrix() const {
    if (dirty) {
        world = node->parent ? node->parent->rect.WorldMatrix() * LocalMatrix() : LocalMatrix();
        dirty = false;
    }
    return world;
}

void RectTransform::WorldCorners(Vec2 out[4]) const {
    const Rect r = LocalRect();
    const Affine2D& m = WorldMatrix();
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.y + r.height});
    out[2] = m.Apply({r.x + r.width, r.y + r.height});
    out[3] = m.Apply({r.x + r.width, r.y});
}

void RectTransform::SetWorldPosition(Vec2 p) {
    const Affine2D parentWorld = node->parent ? node->parent->rect.WorldMatrix() : Affine2D{};
    const Vec2 localTarget = parentWorld.Inverse().Apply(p);
    const Vec2 current = LocalMatrix().Apply({0, 0});
    // LocalMatrix adds the anchored position unscaled in the parent's space, so the gap measured
    // there can be added directly.
    SetAnchoredPosition(anchoredPosition + (localTarget - current));
}

Vec2 RectTransform::OffsetMin() const {
    return anchoredPosition - sizeDelta.Scale(pivot);
}

Vec2 RectTransform::OffsetMax() const {
    return anchoredPosition + sizeDelta.Scale(Vec2{1, 1} - pivot);
}

// Keeps OffsetMax fixed. With pivot 0.5, size 100 and position 0, moving the minimum from -50 to
// -30 gives size 80 and position 10, so the maximum stays 50.
void RectTransform::SetOffsetMin(Vec2 v) {
    const Vec2 offset = v - OffsetMin();
    sizeDelta = sizeDelta - offset;
    anchoredPosition = anchoredPosition + offset.Scale(Vec2{1, 1} - pivot);
    Invalidate();
}

void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 offset = v - OffsetMax();
    sizeDelta = sizeDelta + offset;
    anchoredPosition = anchoredPosition + offset.Scale(pivot);
    Invalidate();
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
    Invalidate();
}

// Any axis other than 0 means y. Width 300 with anchors 0 to 1 under an 800 wide parent stores a
// size delta of -500.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Rect p = ParentRect();
    if (axis == 0)
        sizeDelta.x = size - (anchorMax.x - anchorMin.x) * p.width;
    else
        sizeDelta.y = size - (anchorMax.y - anchorMin.y) * p.height;
    Invalidate();
}

// A rectangle is computed only after its parent's, so a stale one has stale descendants and
// the walk can stop there.
void RectTransform::Invalidate() const {
    // Both flags are needed: after InvalidateWorld the matrix alone is stale, and the rectangles
    // below still have to be marked.
    if (dirty && rectDirty) return;
    dirty = true;
    rectDirty = true;
    for (auto& c : node->children) c->rect.Invalidate();
}

void RectTransform::InvalidateWorld() const {
    if (dirty) return;
    dirty = true;
    for (auto& c : node->children) c->rect.InvalidateWorld();
}

// From here on LocalMatrix returns m as it is, ignoring anchors, position, scale and rotation.
void RectTransform::SetRootMatrix(const Affine2D& m, Vec2 size) {
    hasRootMatrix = true;
    rootMatrix = m;
    sizeDelta = size;
    Invalidate();
}

}  // namespace engine
