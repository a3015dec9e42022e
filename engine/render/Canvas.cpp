/*
 * Turns the node trees of the loaded scenes into one back-to-front list of graphics and fits root
 * canvases to the screen. A recursive walk opens a draw group at a root canvas or at one that
 * overrides sorting and fills it in tree order; the groups are then sorted by order and joined.
 * The walk places a root canvas before it reads anything below it, since masks and culling use
 * world rectangles that depend on that placement. Culling is switched on for the draw list alone.
 */
#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Graphic.h"
#include "engine/render/RectMask2D.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

using DrawRole = Component::DrawRole;

// True when the world bounds of `node`'s rectangle meet `clip`; an empty clip (a row scrolled
// out of its list) shows nothing.
bool Overlaps(const Node& node, const Rect& clip) {
    if (clip.width <= 0 || clip.height <= 0) return false;
    Vec2 corners[4];
    node.Rect().WorldCorners(corners);
    // The box round the four corners stands for the rectangle, so a rotated graphic may be kept
    // although only its box meets the clip, but one that shows is not dropped.
    Vec2 low = corners[0], high = corners[0];
    for (const Vec2& c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    return high.x >= clip.x && low.x <= clip.x + clip.width && high.y >= clip.y &&
           low.y <= clip.y + clip.height;
}

// Graphics that draw with one sorting order, in tree order.
struct DrawGroup {
    int order;
    std::vector<Canvas::DrawItem> items;
};

// One walk's settings and running state; masks and outermost describe the path from the scene root
// to the current node and are put back when the walk leaves a node.
struct Collector {
    // Null or an empty list takes every root canvas; nested canvases are not tested against it.
    const std::vector<const Canvas*>* only = nullptr;
    const std::vector<const Canvas*>* hidden = nullptr;
    // Leaves out graphics whose rectangle lies wholly outside their clip, and everything under
    // clip areas that do not meet (nothing there can show).
    bool cull = false;
    std::vector<DrawGroup> groups;
    // The world rectangles of the enabled masks above the node being walked, outermost first.
    std::vector<Rect> masks;
    const RectMask2D* outermost = nullptr;

    static bool Contains(const std::vector<const Canvas*>* list, const Canvas* c) {
        return list && std::find(list->begin(), list->end(), c) != list->end();
    }

    // The intersection of `masks`, folded from the innermost out as Graphic::WorldClip does.
    std::optional<Rect> Clip() const {
        std::optional<Rect> clip;
        for (auto it = masks.rbegin(); it != masks.rend(); ++it)
            clip = clip ? clip->Intersection(*it) : *it;
        return clip;
    }

    // A negative group means that no canvas has been met on this path yet. Groups are passed by
    // index because a nested canvas may grow the vector and move its elements.
    void Walk(const Node* node, int group, const std::optional<Rect>& inherited) {
        if (!node->ActiveSelf() || node->IsDestroying()) return;
        // The node's first canvas and first mask, as GetComponent finds them.
        Canvas* canvas = nullptr;
        const RectMask2D* mask = nullptr;
        bool graphics = false;
        for (auto& c : node->Components()) {
            if (c->IsDestroying()) continue;
            switch (c->GetDrawRole()) {
                case DrawRole::Canvas:
                    if (!canvas) canvas = static_cast<Canvas*>(c.get());
                    break;
                case DrawRole::Mask:
                    if (!mask) mask = static_cast<const RectMask2D*>(c.get());
                    break;
                case DrawRole::Graphic:
                    graphics = true;
                    break;
                case DrawRole::None:
                    break;
            }
        }
        if (canvas) {
            // Returning here drops the whole subtree, nested canvases with their own sorting
            // included.
            if (!canvas->Enabled() || Contains(hidden, canvas)) return;
            const bool root = group < 0;
            if (root) {
                if (only && !only->empty() && !Contains(only, canvas)) return;
                // Must come before the mask rectangles and overlap tests below, which would
                // otherwise use the previous screen size or scale.
                canvas->PlaceOnScreen();
            }
            // Other nested canvases keep the parent's group, so their graphics stay in tree order
            // with it.
            if (root || canvas->OverrideSorting()) {
                groups.push_back({canvas->SortingOrder(), {}});
                group = static_cast<int>(groups.size()) - 1;
            }
        }
        const std::optional<Rect>* clip = &inherited;
        std::optional<Rect> own;
        const RectMask2D* outer = outermost;
        if (cull && mask && mask->Enabled()) {
            // A mask clips the graphics of its own node too, as in Graphic::WorldClip.
            masks.push_back(mask->WorldRect());
            if (!outermost) outermost = mask;
            own = Clip();
            clip = &own;
        }
        // With no canvas met yet the walk goes on under an empty clip, because root canvases
        // further down still have to be placed.
        if (!cull || group < 0 || !*clip || ((*clip)->width > 0 && (*clip)->height > 0)) {
            if (group >= 0 && graphics && (!cull || !*clip || Overlaps(*node, **clip)))
                for (auto& c : node->Components())
                    if (c->GetDrawRole() == DrawRole::Graphic && c->Enabled() && !c->IsDestroying())
                        groups[group].items.push_back(
                            {static_cast<Graphic*>(c.get()), *clip, outermost});
            for (auto& child : node->Children()) Walk(child.get(), group, *clip);
        }
        if (clip == &own) {
            masks.pop_back();
            outermost = outer;
        }
    }

    std::vector<Canvas::DrawItem> Run() {
        for (Scene* scene : World::Instance().LoadedScenes())
            for (auto& root : scene->Roots()) Walk(root.get(), -1, std::nullopt);
        // Stability keeps tree order among equals: groups found with orders 0, 5, 0 draw as first,
        // third, second.
        std::stable_sort(groups.begin(), groups.end(),
                         [](const DrawGroup& a, const DrawGroup& b) { return a.order < b.order; });
        if (groups.size() == 1) return std::move(groups.front().items);
        std::vector<Canvas::DrawItem> out;
        size_t total = 0;
        for (auto& g : groups) total += g.items.size();
        out.reserve(total);
        for (auto& g : groups) out.insert(out.end(), g.items.begin(), g.items.end());
        return out;
    }
};

// The graphics of `items`.
std::vector<Graphic*> GraphicsOf(const std::vector<Canvas::DrawItem>& items) {
    std::vector<Graphic*> out;
    out.reserve(items.size());
    for (const Canvas::DrawItem& item : items) out.push_back(item.graphic);
    return out;
}

// Adds the canvases of the shown subtree at `node` that have no canvas above them within it.
void CollectRootCanvases(const Node& node, std::vector<WeakHandle<Canvas>>& out) {
    if (!node.ActiveSelf()) return;
    if (Canvas* canvas = node.GetComponent<Canvas>()) {
        if (!canvas->IsDestroying()) out.emplace_back(canvas);
        return;
    }
    for (const auto& child : node.Children()) CollectRootCanvases(*child, out);
}

// The tolerance is relative above 1 and absolute below: 1e-4 around 0.5, but 0.1 around 1000,
// which suits both scales and pixel offsets.
bool Near(float a, float b) {
    return std::fabs(a - b) <= 1e-4f * std::max(1.0f, std::fabs(a));
}

}  // namespace

bool Canvas::IsRootCanvas() const {
    if (!GetNode()) return false;
    for (const Node* n = GetNode()->Parent(); n; n = n->Parent())
        if (n->GetComponent<Canvas>()) return false;
    return true;
}

// Nothing is culled here, so the list may hold graphics outside their clip; Graphic::Raycast tests
// the clip itself.
std::vector<Graphic*> Canvas::GraphicsInDrawOrder() {
    Collector collector;
    return GraphicsOf(collector.Run());
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder(const std::vector<const Canvas*>& only,
                                                  const std::vector<const Canvas*>& hidden) {
    Collector collector;
    collector.only = &only;
    collector.hidden = &hidden;
    return GraphicsOf(collector.Run());
}

std::vector<Canvas::DrawItem> Canvas::DrawList(const std::vector<const Canvas*>& only,
                                               const std::vector<const Canvas*>& hidden) {
    Collector collector;
    collector.only = &only;
    collector.hidden = &hidden;
    collector.cull = true;
    return collector.Run();
}

void Canvas::PlaceRootCanvases() {
    // Listed again only when the tree changed: every frame asks, and the walk would visit every
    // node of every studio entity.
    static uint64_t listedAt = ~uint64_t{0};
    // Weak handles, because a listed canvas can be gone before the list is made again.
    static std::vector<WeakHandle<Canvas>> roots;
    if (listedAt != Node::TreeChangeCount()) {
        roots.clear();
        for (Scene* scene : World::Instance().LoadedScenes())
            for (const auto& root : scene->Roots()) CollectRootCanvases(*root, roots);
        listedAt = Node::TreeChangeCount();
    }
    for (const WeakHandle<Canvas>& handle : roots)
        if (Canvas* c = handle.Get()) c->PlaceOnScreen();
}

void Canvas::PlaceOnScreen() {
    Node* node = GetNode();
    if (!node || !IsRootCanvas()) return;
    const Vec2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    // Without a scaler the factor set earlier stays in use.
    if (auto* scaler = node->GetComponent<CanvasScaler>())
        scaleFactor = scaler->ScaleFactorFor(screen);
    // A factor of zero would break the division below.
    const float sf = scaleFactor > 0 ? scaleFactor : 1;
    const Vec2 size = screen / sf;
    RectTransform& r = node->Rect();
    // Puts the pivot at its share of the screen and scales around it. On a 1920 by 1080 screen
    // with factor 1.5 the size is 1280 by 720; a centred pivot lands on 960, 540 and the sides lie
    // 640 * 1.5 = 960 pixels from it.
    const Affine2D desired =
        Affine2D::Translate(screen.Scale(r.Pivot())) * Affine2D::Scale({sf, sf});
    const Affine2D parentWorld = node->Parent() ? node->Parent()->Rect().WorldMatrix() : Affine2D{};
    // Solved from parentWorld * local = desired, so whatever moves or scales the parent is
    // cancelled out.
    const Affine2D local = parentWorld.Inverse() * desired;
    const Affine2D current = r.LocalMatrix();
    // Skips the write when nothing has moved, since this runs from LateUpdate, from the draw walk
    // and from PlaceRootCanvases.
    if (Near(current.a, local.a) && Near(current.b, local.b) && Near(current.c, local.c) &&
        Near(current.d, local.d) && Near(current.tx, local.tx) && Near(current.ty, local.ty) &&
        r.SizeDelta() == size)
        return;
    r.SetRootMatrix(local, size);
}

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(Canvas, "", {{"sortingOrder", Integer}, {"overrideSorting", Bool}})

void Canvas::Configure(const nlohmann::json& fields, LayoutBinder& /*binder*/) {
    sortingOrder = LayoutBinder::Int(fields, "sortingOrder", sortingOrder);
    overrideSorting = LayoutBinder::Bool(fields, "overrideSorting", overrideSorting);
}

void Canvas::LateUpdate() {
    PlaceOnScreen();
}

MIMBREL_REGISTER_COMPONENT(Canvas)

}  // namespace engine
