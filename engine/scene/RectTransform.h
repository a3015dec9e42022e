#pragma once

#include "engine/core/Affine2D.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace engine {

class Node;

// The rectangle of a node relative to its parent's rectangle: anchors, pivot, anchored position
// and size delta, plus local scale, rotation about the view axis and the half turn about the
// vertical axis that mirrors a picture. World space has its origin at the screen's lower-left
// corner, y up, in screen pixels.
class RectTransform {
  public:
    explicit RectTransform(Node* owner) : node(owner) {}

    Vec2 AnchorMin() const { return anchorMin; }
    Vec2 AnchorMax() const { return anchorMax; }
    Vec2 Pivot() const { return pivot; }
    Vec2 AnchoredPosition() const { return anchoredPosition; }
    Vec2 SizeDelta() const { return sizeDelta; }
    Vec2 LocalScale() const { return localScale; }
    // Rotation about the view axis in degrees, counter-clockwise.
    float LocalRotation() const { return rotationZ; }
    // Rotation about the vertical axis in degrees; 180 mirrors the node left to right.
    float LocalRotationY() const { return rotationY; }
    // Depth kept for layouts that set it; drawing order never depends on it.
    float LocalZ() const { return localZ; }

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetLocalScale(Vec2 v);
    void SetLocalRotation(float degrees);
    void SetLocalRotationY(float degrees);
    void SetLocalZ(float z) { localZ = z; }

    // Offset of the rectangle's lower-left corner from the lower-left anchor.
    Vec2 OffsetMin() const;
    // Offset of the rectangle's upper-right corner from the upper-right anchor.
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Sets anchors to the parent's corners with zero offsets (fills the parent).
    void Stretch();
    // Size along one axis while keeping the anchors: changes the size delta.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in the node's local space (origin at the pivot).
    Rect LocalRect() const;
    // The size of the rectangle in local units.
    Vec2 Size() const { return LocalRect().Size(); }
    // Local space to parent's local space.
    Affine2D LocalMatrix() const;
    // Local space to world space.
    const Affine2D& WorldMatrix() const;
    // World position of the pivot.
    Vec2 WorldPosition() const { return WorldMatrix().Apply({0, 0}); }
    // The four corners in world space: lower-left, upper-left, upper-right, lower-right.
    void WorldCorners(Vec2 out[4]) const;
    // Moves the node so that its pivot lies at world point p.
    void SetWorldPosition(Vec2 p);
    // Maps a world point into local space.
    Vec2 WorldToLocal(Vec2 p) const { return WorldMatrix().Inverse().Apply(p); }

    // Marks this rectangle and world matrix and every descendant's for recomputation.
    void Invalidate() const;
    // Sets an explicit world matrix for a root node (canvases place themselves this way).
    void SetRootMatrix(const Affine2D& m, Vec2 size);

  private:
    Rect ParentRect() const;
    // Marks this world matrix and every descendant's for recomputation; the rectangles stay
    // (the node moved, scaled or turned).
    void InvalidateWorld() const;

    Node* node;
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
    Vec2 localScale{1, 1};
    float rotationZ = 0;
    float rotationY = 0;
    float localZ = 0;
    bool hasRootMatrix = false;
    Affine2D rootMatrix{};
    // The world matrix and the local rectangle are cached until a change marks them stale.
    mutable bool dirty = true;
    mutable Affine2D world{};
    mutable bool rectDirty = true;
    mutable Rect local{};
};

}  // namespace engine
