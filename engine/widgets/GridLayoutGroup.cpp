/*
 * Turns a child count, a cell size and a constraint into a grid. CalculateLayoutInput reports the
 * space wanted on an axis, and SetLayout sizes and places the children. The x steps must come
 * before the y steps: a flexible grid derives its rows from the rectangle's width, and SetLayout
 * sets both coordinates of each child in its y step.
 */
#include "engine/widgets/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Rounds up, so a partly filled row counts as a whole one: 7 children in 3 columns give 3 rows. A
// divisor of zero or less gives 0.
int CeilDiv(int a, int b) {
    return b <= 0 ? 0 : a / b + (a % b > 0 ? 1 : 0);
}

// How many cells of `cell` with `gap` between them fit into `space`.
int FittingCells(float space, float cell, float gap) {
    // A step of zero would divide by zero, so the number of cells is unlimited and callers must
    // cope with INT_MAX.
    if (cell + gap <= 0) return INT_MAX;
    // One gap is added to the space because the last cell has none after it: 320 with cells of 100
    // and gaps of 10 gives 330.001 / 110, so 3. The 0.001 absorbs float rounding on an exact fit,
    // and too small a space still gives 1.
    return std::max(1, int(std::floor((space + gap + 0.001f) / (cell + gap))));
}

}  // namespace

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(GridLayoutGroup, "LayoutGroup",
                      {{"cellSize", Vector},
                       {"spacing", Vector},
                       {"startCorner", Text},
                       {"startAxis", Text},
                       {"constraintCount", Integer},
                       {"constraint", Text}})

void GridLayoutGroup::Configure(const nlohmann::json& f, LayoutBinder& binder) {
    LayoutGroup::Configure(f, binder);
    cellSize = LayoutBinder::Vector(f, "cellSize", cellSize);
    spacing = LayoutBinder::Vector(f, "spacing", spacing);
    // An absent corner or axis falls back to the default named here, whereas an absent size above
    // falls back to its current value. An unknown name logs a warning and changes nothing.
    const std::string corner = LayoutBinder::String(f, "startCorner", "UpperLeft");
    if (corner == "UpperLeft")
        startCorner = Corner::UpperLeft;
    else if (corner == "UpperRight")
        startCorner = Corner::UpperRight;
    else if (corner == "LowerLeft")
        startCorner = Corner::LowerLeft;
    else if (corner == "LowerRight")
        startCorner = Corner::LowerRight;
    else
        Log::WarningF("{}: unknown start corner '{}' on '{}'", binder.Source(), corner,
                      GetNode()->Name());
    const std::string axis = LayoutBinder::String(f, "startAxis", "Horizontal");
    if (axis == "Horizontal")
        startAxis = Axis::Horizontal;
    else if (axis == "Vertical")
        startAxis = Axis::Vertical;
    else
        Log::WarningF("{}: unknown start axis '{}' on '{}'", binder.Source(), axis,
                      GetNode()->Name());
    // Must run before the constraint name is read, so that an explicit Flexible or FixedRowCount
    // replaces the column constraint set here.
    if (f.contains("constraintCount")) {
        SetConstraintCount(LayoutBinder::Int(f, "constraintCount", constraintCount));
        constraint = Constraint::FixedColumnCount;
    }
    const std::string c = LayoutBinder::String(f, "constraint", "");
    if (c == "Flexible")
        constraint = Constraint::Flexible;
    else if (c == "FixedColumnCount")
        constraint = Constraint::FixedColumnCount;
    else if (c == "FixedRowCount")
        constraint = Constraint::FixedRowCount;
    else if (!c.empty())
        Log::WarningF("{}: unknown grid constraint '{}' on '{}'", binder.Source(), c,
                      GetNode()->Name());
}

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    const int count = int(RectChildren().size());
    if (axis == 0) {
        int minColumns, preferredColumns;
        if (constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = constraintCount;
        } else if (constraint == Constraint::FixedRowCount) {
            minColumns = preferredColumns = CeilDiv(count, constraintCount);
        } else {
            // A flexible grid can shrink to one column but prefers a nearly square shape: 10
            // children give ceil(3.16) = 4 columns.
            minColumns = 1;
            preferredColumns = int(std::ceil(std::sqrt(float(count))));
        }
        const float pad = padding.Along(0);
        SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * float(minColumns) - spacing.x,
                              pad + (cellSize.x + spacing.x) * float(preferredColumns) - spacing.x,
                              -1, 0);
        return;
    }
    int minRows;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = constraintCount;
    } else {
        // Reads the current width, so the x layout must be done by now. Unlimited columns mean a
        // single row.
        const int columns = FittingCells(Rect().Size().x - padding.Along(0), cellSize.x, spacing.x);
        minRows = columns == INT_MAX ? 1 : CeilDiv(count, columns);
    }
    const float space = padding.Along(1) + (cellSize.y + spacing.y) * float(minRows) - spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayout(int axis) {
    const std::vector<Node*>& children = RectChildren();
    const int count = int(children.size());
    // Sizes are set along x; every position waits for the y step, when the width is known.
    if (axis == 0) {
        for (Node* child : children) {
            RectTransform& r = child->Rect();
            if (r.AnchorMin() != Vec2{0, 1}) r.SetAnchorMin({0, 1});
            if (r.AnchorMax() != Vec2{0, 1}) r.SetAnchorMax({0, 1});
            if (r.SizeDelta() != cellSize) r.SetSizeDelta(cellSize);
        }
        return;
    }
    // With no children the clamps below would get an upper bound under 1, which std::clamp does
    // not allow.
    if (count == 0) return;
    const Vec2 size = Rect().Size();
    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = constraintCount;
        if (count > cellsX) cellsY = CeilDiv(count, cellsX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = constraintCount;
        if (count > cellsY) cellsX = CeilDiv(count, cellsY);
    } else {
        cellsX = FittingCells(size.x - padding.Along(0), cellSize.x, spacing.x);
        cellsY = FittingCells(size.y - padding.Along(1), cellSize.y, spacing.y);
    }
    // Relies on the order of the Corner values: odd ones are right corners, and 2 and 3 are lower
    // ones.
    const int cornerX = int(startCorner) % 2;
    const int cornerY = int(startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Counts the columns in use, so that alignment moves the occupied block: 2 children where
        // 5 columns fit give 2. This also brings INT_MAX down to a usable number.
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
    }
    const Vec2 required{float(actualX) * cellSize.x + float(actualX - 1) * spacing.x,
                        float(actualY) * cellSize.y + float(actualY - 1) * spacing.y};
    const Vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int x, y;
        if (startAxis == Axis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirrors the index for right and lower corners: with 3 columns, child 3 is at x 0, y 1,
        // and a right corner moves it to x 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(children[i], 0, start.x + (cellSize.x + spacing.x) * float(x),
                          cellSize.x);
        SetChildAlongAxis(children[i], 1, start.y + (cellSize.y + spacing.y) * float(y),
                          cellSize.y);
    }
}

MIMBREL_REGISTER_COMPONENT(GridLayoutGroup)

}  // namespace engine
