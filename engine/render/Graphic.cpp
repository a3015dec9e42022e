/*
 * Answers where a graphic can be hit, what clips it and how faded it is by walking from its node
 * up through the parents. Nothing is cached here, so a changed group or mask counts on the next
 * call.
 */
#include "engine/render/Graphic.h"

#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/RectMask2D.h"
#include "engine/scene/Node.h"

namespace engine {

Canvas* Graphic::GetCanvas() const {
    return GetNode() ? GetNode()->GetComponentInParent<Canvas>() : nullptr;
}

// Does not look at raycastTarget. The switches come first, then the clip in world space, then the
// rectangle in local space.
bool Graphic::Raycast(Vec2 screenPoint) const {
    if (!IsActiveAndEnabled()) return false;
    for (const Node* n = GetNode(); n; n = n->Parent())
        if (auto* group = n->GetComponent<CanvasGroup>();
            group && group->Enabled() && !group->BlocksRaycasts())
            return false;
    if (auto clip = WorldClip(); clip && !clip->Contains(screenPoint)) return false;
    const RectTransform& r = Rect();
    // A graphic scaled to zero has no inverse matrix and covers no area.
    if (r.WorldMatrix().Determinant() == 0) return false;
    const Vec2 local = r.WorldToLocal(screenPoint);
    if (!r.LocalRect().Contains(local)) return false;
    return HitsLocalPoint(local);
}

Color Graphic::DrawColor() const {
    Color c = color;
    // Groups multiply: a tint alpha of 0.8 under two groups of 0.5 gives 0.2.
    for (const Node* n = GetNode(); n; n = n->Parent())
        if (auto* group = n->GetComponent<CanvasGroup>(); group && group->Enabled())
            c.a *= group->Alpha();
    return c;
}

std::optional<engine::Rect> Graphic::WorldClip() const {
    std::optional<engine::Rect> clip;
    // Starts at the graphic's own node, so a mask also clips the graphic beside it.
    for (const Node* n = GetNode(); n; n = n->Parent()) {
        auto* mask = n->GetComponent<RectMask2D>();
        if (!mask || !mask->Enabled()) continue;
        const engine::Rect m = mask->WorldRect();
        clip = clip ? clip->Intersection(m) : m;
    }
    return clip;
}

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(Graphic, "", {{"color", Color}, {"raycastTarget", Bool}})

void Graphic::Configure(const nlohmann::json& fields, LayoutBinder& /*binder*/) {
    color = LayoutBinder::ColorValue(fields, "color", color);
    raycastTarget = LayoutBinder::Bool(fields, "raycastTarget", raycastTarget);
}

}  // namespace engine
