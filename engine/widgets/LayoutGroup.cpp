/*
 * Provides what layout groups share: reading padding and child alignment, registering with
 * LayoutRebuilder while enabled, gathering the children that take part, and turning offsets into
 * child rectangles. A pass calls CalculateLayoutInput and SetLayout, which derived classes supply;
 * SetLayoutInputForAxis stores computed totals, and StartOffset and SetChildAlongAxis serve the
 * placing. Offsets run right from the left edge and down from the top, while rectangles have y
 * growing upward, so SetChildAlongAxis flips the vertical sign.
 */
#include "engine/widgets/LayoutGroup.h"

#include <algorithm>

#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/scene/Node.h"
#include "engine/widgets/LayoutRebuilder.h"
#include "engine/widgets/LayoutUtility.h"

namespace engine {

namespace {

// The index of a name is cast to Alignment, so the order must match the enum's values, row by row.
constexpr const char* alignmentNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                          "MiddleLeft", "MiddleCenter", "MiddleRight",
                                          "LowerLeft",  "LowerCenter",  "LowerRight"};

float& AxisOf(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(LayoutGroup, "", {{"padding", Number | Quad}, {"childAlignment", Text}})

void LayoutGroup::Configure(const nlohmann::json& f, LayoutBinder& binder) {
    // One number applies to all four sides. A value of another shape is reported and the padding
    // stays as it was.
    if (auto it = f.find("padding"); it != f.end()) {
        if (it->is_number()) {
            const float p = it->get<float>();
            padding = {p, p, p, p};
        } else if (it->is_array() && it->size() == 4 &&
                   std::all_of(it->begin(), it->end(), [](auto& v) { return v.is_number(); })) {
            padding = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                       (*it)[3].get<float>()};
        } else {
            Log::WarningF("{}: padding of '{}' should be [left, right, top, bottom]",
                          binder.Source(), GetNode()->Name());
        }
    }
    if (f.contains("childAlignment")) {
        const std::string name = LayoutBinder::String(f, "childAlignment");
        bool found = false;
        for (int i = 0; i < 9; ++i)
            if (name == alignmentNames[i]) {
                childAlignment = static_cast<Alignment>(i);
                found = true;
            }
        if (!found)
            Log::WarningF("{}: unknown child alignment '{}' on '{}'", binder.Source(), name,
                          GetNode()->Name());
    }
}

void LayoutGroup::OnEnable() {
    LayoutRebuilder::Register(this);
}

void LayoutGroup::OnDisable() {
    LayoutRebuilder::Unregister(this);
}

// The returned list is reused: the next gathering overwrites it, so callers should not keep the
// reference.
const std::vector<Node*>& LayoutGroup::RectChildren() const {
    const uint64_t pass = LayoutRebuilder::CurrentPass();
    // Pass 0 means no pass is running, when children may change between calls, so the list is
    // gathered afresh. A nested pass has its own number and gathers again too.
    if (pass != 0 && pass == rectChildrenPass) return rectChildren;
    rectChildren.clear();
    for (auto& c : GetNode()->Children())
        if (c->ActiveSelf() && !c->IsDestroying() && !LayoutUtility::IgnoresLayout(c.get()))
            rectChildren.push_back(c.get());
    rectChildrenPass = pass;
    return rectChildren;
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin[axis] = min;
    totalPreferred[axis] = preferred;
    totalFlexible[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + padding.Along(axis);
    const float available = axis == 0 ? Rect().Size().x : Rect().Size().y;
    // In a group 200 wide with padding 10 left and 20 right, content of 100 leaves 70; centred, it
    // starts at 10 + 35 = 45. When content is too large the surplus is negative, and centred
    // content spills over both sides.
    const float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(Node* child, int axis, float pos, float size) {
    RectTransform& r = child->Rect();
    // Anchored to the group's left edge (x) or top edge (y).
    const float anchor = axis == 0 ? 0.0f : 1.0f;
    // Whole vectors are read and one component of each replaced, so placing along x leaves y alone
    // and the other way round.
    Vec2 aMin = r.AnchorMin(), aMax = r.AnchorMax(), sd = r.SizeDelta(), ap = r.AnchoredPosition();
    AxisOf(aMin, axis) = anchor;
    AxisOf(aMax, axis) = anchor;
    AxisOf(sd, axis) = size;
    const float pivot = axis == 0 ? r.Pivot().x : r.Pivot().y;
    // With pos 10, size 30 and pivot 0.5, x becomes 10 + 15 = 25, and y becomes -10 - 15 = -25,
    // which is 25 below the top edge.
    AxisOf(ap, axis) = axis == 0 ? pos + size * pivot : -pos - size * (1 - pivot);
    if (r.AnchorMin() != aMin) r.SetAnchorMin(aMin);
    if (r.AnchorMax() != aMax) r.SetAnchorMax(aMax);
    if (r.SizeDelta() != sd) r.SetSizeDelta(sd);
    if (r.AnchoredPosition() != ap) r.SetAnchoredPosition(ap);
}

void LayoutGroup::SetChildAlongAxis(Node* child, int axis, float pos) {
    const Vec2 sd = child->Rect().SizeDelta();
    SetChildAlongAxis(child, axis, pos, axis == 0 ? sd.x : sd.y);
}

}  // namespace engine
