#pragma once

#include "engine/core/Vec2.h"
#include "engine/widgets/LayoutGroup.h"

namespace engine {

// Lays children out in a grid of equal cells, filling rows (or columns) from a start corner.
// The number of columns or rows is fixed by the constraint or, when flexible, as many as fit.
class GridLayoutGroup : public LayoutGroup {
  public:
    // Corner the first child goes to.
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    // Whether children fill rows (horizontal) or columns (vertical) first.
    enum class Axis { Horizontal, Vertical };
    // What fixes the grid's shape.
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    const char* TypeName() const override { return "GridLayoutGroup"; }

    Vec2 CellSize() const { return cellSize; }
    void SetCellSize(Vec2 v) { cellSize = v; }
    Vec2 Spacing() const { return spacing; }
    void SetSpacing(Vec2 v) { spacing = v; }
    Corner StartCorner() const { return startCorner; }
    void SetStartCorner(Corner c) { startCorner = c; }
    Axis StartAxis() const { return startAxis; }
    void SetStartAxis(Axis a) { startAxis = a; }
    Constraint GetConstraint() const { return constraint; }
    void SetConstraint(Constraint c) { constraint = c; }
    // Columns (fixed column count) or rows (fixed row count); at least 1.
    int ConstraintCount() const { return constraintCount; }
    void SetConstraintCount(int n) { constraintCount = n < 1 ? 1 : n; }

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

    // Reads the LayoutGroup fields and cellSize, spacing, startCorner, startAxis, constraint
    // ("Flexible", "FixedColumnCount", "FixedRowCount") and constraintCount; a constraintCount
    // without a constraint means a fixed column count.
    void Configure(const nlohmann::json& fields, LayoutBinder& binder) override;

  private:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
};

}  // namespace engine
