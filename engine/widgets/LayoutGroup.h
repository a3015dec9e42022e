#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Alignment.h"
#include "engine/scene/Component.h"

namespace engine {

class Node;

// Base of the components that size and place their children. A group reports the sizes it
// needs (minimum, preferred, flexible per axis) to whatever lays it out in turn, and places the
// shown children that do not ignore layout. Children are placed from the group's upper-left
// corner inside its padding; what is left over is distributed by the child alignment.
class LayoutGroup : public Component {
  public:
    // Where children sit when they do not fill the group.
    using Alignment = engine::Alignment;
    // Space kept free inside the group's edges, in pixels.
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
        // Padding along one axis (0: left + right, 1: top + bottom).
        float Along(int axis) const { return axis == 0 ? left + right : top + bottom; }
    };

    Padding GetPadding() const { return padding; }
    void SetPadding(const Padding& p) { padding = p; }
    Alignment ChildAlignment() const { return childAlignment; }
    void SetChildAlignment(Alignment a) { childAlignment = a; }

    // The sizes the group needs along an axis, as computed by the last layout pass.
    float TotalMinSize(int axis) const { return totalMin[axis]; }
    float TotalPreferredSize(int axis) const { return totalPreferred[axis]; }
    float TotalFlexibleSize(int axis) const { return totalFlexible[axis]; }

    // Layout pass steps (run by LayoutRebuilder): compute the sizes along an axis, then place the
    // children along it.
    virtual void CalculateLayoutInput(int axis) = 0;
    virtual void SetLayout(int axis) = 0;

    // Reads padding ([left, right, top, bottom] or one number) and childAlignment (a name such
    // as "UpperLeft" or "MiddleCenter").
    void Configure(const nlohmann::json& fields, LayoutBinder& binder) override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    // The shown children that take part in the layout, in sibling order. They are gathered
    // once per layout pass: a pass moves and sizes rectangles but never shows or hides a node.
    const std::vector<Node*>& RectChildren() const;
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // Offset from the group's start edge for content of this size, after the alignment.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // 0, 0.5 or 1 along the axis (0: left or top).
    float AlignmentOnAxis(int axis) const;
    // Puts the child at `pos` from the group's left (axis 0) or top (axis 1) edge with `size`.
    static void SetChildAlongAxis(Node* child, int axis, float pos, float size);
    // Same, keeping the child's own size.
    static void SetChildAlongAxis(Node* child, int axis, float pos);

    Padding padding;
    Alignment childAlignment = Alignment::UpperLeft;

  private:
    float totalMin[2] = {0, 0};
    float totalPreferred[2] = {0, 0};
    float totalFlexible[2] = {0, 0};
    // The children gathered in the layout pass `rectChildrenPass`.
    mutable std::vector<Node*> rectChildren;
    mutable uint64_t rectChildrenPass = 0;
};

}  // namespace engine
