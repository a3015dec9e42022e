#pragma once

#include "engine/widgets/LayoutGroup.h"

namespace engine {

// Lays children out in one row (horizontal) or one column (vertical) with spacing between them.
// Along the other axis each child takes the group's inner size within its own limits. With
// "control child size" the group sets the children's sizes from their layout sizes (minimum up
// to preferred as room allows, then flexible shares of what is left); without it children keep
// their own sizes and are only moved. "Force expand" makes every child flexible. Both are off by
// default: children keep their sizes and are stacked with the spacing.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float Spacing() const { return spacing; }
    void SetSpacing(float v) { spacing = v; }
    bool ChildControlSize(int axis) const { return childControl[axis]; }
    void SetChildControlSize(int axis, bool v) { childControl[axis] = v; }
    bool ChildForceExpand(int axis) const { return childForceExpand[axis]; }
    void SetChildForceExpand(int axis, bool v) { childForceExpand[axis] = v; }

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

    // Reads the LayoutGroup fields and spacing, childControlWidth, childControlHeight,
    // childForceExpandWidth and childForceExpandHeight.
    void Configure(const nlohmann::json& fields, LayoutBinder& binder) override;

  protected:
    // True for a column, false for a row.
    virtual bool IsVertical() const = 0;

  private:
    void ChildSizes(Node* child, int axis, float& min, float& preferred, float& flexible) const;

    float spacing = 0;
    bool childControl[2] = {false, false};
    bool childForceExpand[2] = {false, false};
};

}  // namespace engine
