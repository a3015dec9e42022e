/*
 * Works out which rows of a long vertical list need widgets and lets two spacers take up the room
 * of the rest. Attach comes first, as it sets the content and makes the spacers. On each refresh
 * Update then fixes first and count, and PlaceSpacers sizes the spacers from them once the widgets
 * are in order. Without a scroll viewport or a positive pitch, the window covers all records.
 */
#include "editor_ui/SlotWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/widgets/LayoutElement.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/VerticalLayoutGroup.h"

namespace {

// Makes one spacer: an empty row of the layout whose height is set later.
engine::Node* MakeSpacer(const char* name, engine::Node* content) {
    engine::Node* spacer = engine::Node::Create(name, content);
    spacer->AddComponent<engine::LayoutElement>();
    spacer->SetActive(false);
    return spacer;
}

}  // namespace

void SlotWindow::Attach(engine::Node* parent) {
    content = parent;
    if (!content) return;
    above = MakeSpacer("SlotsAbove", content);
    below = MakeSpacer("SlotsBelow", content);
}

float SlotWindow::Pitch(float rowHeight) const {
    const auto* group = content ? content->GetComponent<engine::VerticalLayoutGroup>() : nullptr;
    return rowHeight + (group ? group->Spacing() : 0);
}

// Uses content unchecked, so it may be called only once content is known to be set, as in Update.
// With a top padding of 20, spacing of 10 and one active child 80 high before the upper spacer,
// the result is 110. Inactive children are left out.
float SlotWindow::Leading() const {
    const auto* group = content->GetComponent<engine::VerticalLayoutGroup>();
    float leading = group ? group->GetPadding().top : 0;
    const float spacing = group ? group->Spacing() : 0;
    for (size_t i = 0; i < content->ChildCount(); ++i) {
        const engine::Node* child = content->Child(i);
        if (child == above) break;
        if (child->ActiveSelf()) leading += child->Rect().Size().y + spacing;
    }
    return leading;
}

bool SlotWindow::Update(size_t recordCount, float rowHeight) {
    size_t newFirst = 0, newCount = recordCount;
    const auto* scroll = content ? content->GetComponentInParent<engine::ScrollRect>() : nullptr;
    const engine::Node* viewport = scroll ? scroll->Viewport() : nullptr;
    const float pitch = Pitch(rowHeight);
    if (viewport && pitch > 0) {
        // The viewport's top and bottom edges in the content's space, y up.
        engine::Vec2 corners[4];
        viewport->Rect().WorldCorners(corners);
        float viewTop = -INFINITY, viewBottom = INFINITY;
        for (const engine::Vec2& corner : corners) {
            const float y = content->Rect().WorldToLocal(corner).y;
            viewTop = std::max(viewTop, y);
            viewBottom = std::min(viewBottom, y);
        }
        const engine::Rect local = content->Rect().LocalRect();
        const float contentTop = local.y + local.height;
        const float fromTop = contentTop - viewTop - Leading();
        const float toBottom = contentTop - viewBottom - Leading();
        // With a pitch of 110, no leading and a viewport from 1000 to 1600 below the content's
        // top, the rows in view are 9 to 14. The margin of 2 widens this to start 7 and end 17, so
        // 10 records get widgets.
        const double firstInView = std::floor(fromTop / pitch);
        const double lastInView = std::floor(toBottom / pitch);
        const double margin = static_cast<double>(MarginRows);
        const double total = static_cast<double>(recordCount);
        // Clamping is done in double because scrolling past the top gives negative rows, which
        // must not reach the conversion to size_t. Using start as the lower bound of end keeps the
        // count from going negative.
        const double start = std::clamp(firstInView - margin, 0.0, total);
        const double end = std::clamp(lastInView + 1 + margin, start, total);
        newFirst = static_cast<size_t>(start);
        newCount = static_cast<size_t>(end - start);
    }
    const bool changed = newFirst != first || newCount != count;
    first = newFirst;
    count = newCount;
    return changed;
}

void SlotWindow::SizeSpacer(engine::Node* spacer, size_t rows, float rowHeight) const {
    if (!spacer) return;
    spacer->SetActive(rows > 0);
    // A spacer for no rows is hidden, not given zero height, so that the layout adds no gap for
    // it. For 3 rows of 100 with spacing 10, the height below is 3 * 110 - 10 = 320.
    if (rows == 0) return;
    // The spacer stands for `rows` rows and the gaps between them; the layout adds the gap after
    // it.
    const float height =
        static_cast<float>(rows) * Pitch(rowHeight) - (Pitch(rowHeight) - rowHeight);
    if (auto* element = spacer->GetComponent<engine::LayoutElement>())
        element->SetPreferredSize(1, height);
    spacer->Rect().SetSizeDelta({0, height});
}

void SlotWindow::PlaceSpacers(size_t recordCount, float rowHeight) const {
    SizeSpacer(above, first, rowHeight);
    // With 100 records, first 7 and count 10, the upper spacer stands for 7 rows and this one for
    // 83. The min keeps the unsigned subtraction from wrapping when the window reaches past the
    // records.
    SizeSpacer(below, recordCount - std::min(recordCount, first + count), rowHeight);
    // Widgets moved to the end of the content would otherwise come after this spacer.
    if (below) below->SetAsLastSibling();
}
