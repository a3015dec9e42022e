/*
 * Distributes a group's size among children stacked in a row or column. CalculateLayoutInput sums
 * the children's sizes along the stacking axis and takes the largest across it; along the stack,
 * SetLayout needs those totals to decide how far each child grows from minimum to preferred and
 * beyond. Both take child sizes from ChildSizes, so measuring and placing follow the same rules.
 */
#include "engine/widgets/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/scene/Node.h"
#include "engine/widgets/LayoutUtility.h"

namespace engine {

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(HorizontalOrVerticalLayoutGroup, "LayoutGroup",
                      {{"spacing", Number},
                       {"childControlWidth", Bool},
                       {"childControlHeight", Bool},
                       {"childForceExpandWidth", Bool},
                       {"childForceExpandHeight", Bool}})

void HorizontalOrVerticalLayoutGroup::Configure(const nlohmann::json& f, LayoutBinder& binder) {
    LayoutGroup::Configure(f, binder);
    spacing = LayoutBinder::Float(f, "spacing", spacing);
    childControl[0] = LayoutBinder::Bool(f, "childControlWidth", childControl[0]);
    childControl[1] = LayoutBinder::Bool(f, "childControlHeight", childControl[1]);
    childForceExpand[0] = LayoutBinder::Bool(f, "childForceExpandWidth", childForceExpand[0]);
    childForceExpand[1] = LayoutBinder::Bool(f, "childForceExpandHeight", childForceExpand[1]);
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(Node* child, int axis, float& min,
                                                 float& preferred, float& flexible) const {
    // An uncontrolled child's own size serves as both minimum and preferred, so its slot cannot
    // shrink below it; force expand can still give it a larger slot.
    if (!childControl[axis]) {
        const Vec2 sd = child->Rect().SizeDelta();
        min = preferred = axis == 0 ? sd.x : sd.y;
        flexible = 0;
    } else {
        min = LayoutUtility::MinSize(child, axis);
        preferred = LayoutUtility::PreferredSize(child, axis);
        flexible = LayoutUtility::FlexibleSize(child, axis);
    }
    if (childForceExpand[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
    const float pad = padding.Along(axis);
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
    // True for the axis across the stack: y for a row, x for a column.
    const bool alongOtherAxis = IsVertical() != (axis == 1);
    const std::vector<Node*>& children = RectChildren();
    for (Node* child : children) {
        float min, preferred, flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(preferred + pad, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !children.empty()) {
        // The loop adds spacing after each child, one too many: three children of 50 with spacing
        // 10 reach 180, and the total is 170.
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // SetLayout divides by preferred minus minimum, so preferred must not be the smaller.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    const float size = axis == 0 ? Rect().Size().x : Rect().Size().y;
    const bool alongOtherAxis = IsVertical() != (axis == 1);
    const float alignment = AlignmentOnAxis(axis);
    const std::vector<Node*>& children = RectChildren();
    if (alongOtherAxis) {
        const float inner = size - padding.Along(axis);
        for (Node* child : children) {
            float min, preferred, flexible;
            ChildSizes(child, axis, min, preferred, flexible);
            // Fits the inner size to the child's limits: with 200 inside, minimum 50 and preferred
            // 80, a child gets 80, or 200 if flexible. With less room than the minimum it
            // overflows. The inner max keeps the clamp's bounds in order.
            const float required =
                std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
            const float start = StartOffset(axis, required);
            if (childControl[axis]) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                const Vec2 sd = child->Rect().SizeDelta();
                const float offsetInCell = (required - (axis == 0 ? sd.x : sd.y)) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float flexibleMultiplier = 0;
    // Both sizes include padding. With no flexible children the spare room shifts the whole stack
    // by the alignment; otherwise it is shared out: 60 spare over a flexible total of 3 gives 20
    // per unit.
    const float surplus = size - TotalPreferredSize(axis);
    if (surplus > 0) {
        if (TotalFlexibleSize(axis) == 0)
            pos = StartOffset(axis, TotalPreferredSize(axis) - padding.Along(axis));
        else
            flexibleMultiplier = surplus / TotalFlexibleSize(axis);
    }
    float minMaxLerp = 0;
    // Equal totals would divide by zero. With size 150, minimum 100 and preferred 200 the factor
    // is 0.5, so a child of minimum 20 and preferred 60 gets 40.
    if (TotalMinSize(axis) != TotalPreferredSize(axis))
        minMaxLerp = std::clamp(
            (size - TotalMinSize(axis)) / (TotalPreferredSize(axis) - TotalMinSize(axis)), 0.0f,
            1.0f);
    for (Node* child : children) {
        float min, preferred, flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        const float childSize =
            min + (preferred - min) * minMaxLerp + flexible * flexibleMultiplier;
        if (childControl[axis]) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            const Vec2 sd = child->Rect().SizeDelta();
            // The slot may be larger than the child, which is aligned inside it: a child of 80 in
            // a slot of 100 at alignment 0.5 moves by 10.
            const float offsetInCell = (childSize - (axis == 0 ? sd.x : sd.y)) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        pos += childSize + spacing;
    }
}

}  // namespace engine
