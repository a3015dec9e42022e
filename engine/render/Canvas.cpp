/*
 * Orders graphics for drawing and hit tests, and fits root canvases to the screen. A Collector
 * walks the loaded scenes, places each root canvas it enters, gathers graphics into groups by
 * sorting order and flattens the sorted groups into one list. PlaceOnScreen does the fitting for
 * the walk, for PlaceRootCanvases and for LateUpdate, and writes to the rectangle only when
 * something changed.
 */
#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Graphic.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// Graphics that draw with one sorting order, in tree order.
struct DrawGroup {
    int order;
    std::vector<Graphic*> graphics;
};

// Serves one collection: Walk fills `groups` and Run flattens them. A null or empty `only` admits
// every root canvas.
struct Collector {
    const std::vector<const Canvas*>* only = nullptr;
    const std::vector<const Canvas*>* hidden = nullptr;
    std::vector<DrawGroup> groups;

    static bool Contains(const std::vector<const Canvas*>* list, const Canvas* c) {
        return list && std::find(list->begin(), list->end(), c) != list->end();
    }

    // `group` is the index of the group being filled, or -1 while no canvas lies above. It is an
    // index because push_back may move the groups in memory.
    void Walk(const Node* node, int group) {
        if (!node->ActiveSelf() || node->IsDestroying()) return;
        if (auto* canvas = node->GetComponent<Canvas>()) {
            // Returning here drops the whole subtree, nested canvases included.
            if (!canvas->Enabled() || Contains(hidden, canvas)) return;
            const bool root = group < 0;
            if (root) {
                if (only && !only->empty() && !Contains(only, canvas)) return;
                canvas->PlaceOnScreen();
            }
            if (root || canvas->OverrideSorting()) {
                // Only this subtree switches to the new group. With a root of order 0 holding A, a
                // nested canvas of order 5 and B, the groups are 0: A, B and 5: the nested
                // graphics, so B draws before the nested canvas.
                groups.push_back({canvas->SortingOrder(), {}});
                group = static_cast<int>(groups.size()) - 1;
            }
        }
        if (group >= 0)
            for (auto& c : node->Components())
                if (auto* g = dynamic_cast<Graphic*>(c.get());
                    g && g->Enabled() && !g->IsDestroying())
                    groups[group].graphics.push_back(g);
        for (auto& child : node->Children()) Walk(child.get(), group);
    }

    std::vector<Graphic*> Run() {
        for (Scene* scene : World::Instance().LoadedScenes())
            for (auto& root : scene->Roots()) Walk(root.get(), -1);
        // The sort must be stable: groups of equal order keep the tree order in which the walk
        // found them.
        std::stable_sort(groups.begin(), groups.end(),
                         [](const DrawGroup& a, const DrawGroup& b) { return a.order < b.order; });
        std::vector<Graphic*> out;
        size_t total = 0;
        for (auto& g : groups) total += g.graphics.size();
        out.reserve(total);
        for (auto& g : groups) out.insert(out.end(), g.graphics.begin(), g.graphics.end());
        return out;
    }
};

bool Near(float a, float b) {
    // The tolerance is 1e-4 up to magnitude 1 and grows with `a` above it: at 1920 a difference of
    // 0.192 still counts as equal.
    return std::fabs(a - b) <= 1e-4f * std::max(1.0f, std::fabs(a));
}

}  // namespace

bool Canvas::IsRootCanvas() const {
    if (!GetNode()) return false;
    for (const Node* n = GetNode()->Parent(); n; n = n->Parent())
        if (n->GetComponent<Canvas>()) return false;
    return true;
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() {
    Collector collector;
    return collector.Run();
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder(const std::vector<const Canvas*>& only,
                                                  const std::vector<const Canvas*>& hidden) {
    Collector collector;
    collector.only = &only;
    collector.hidden = &hidden;
    return collector.Run();
}

void Canvas::PlaceRootCanvases() {
    for (Canvas* c : World::Instance().FindObjectsOfType<Canvas>())
        if (c->IsRootCanvas()) c->PlaceOnScreen();
}

void Canvas::PlaceOnScreen() {
    Node* node = GetNode();
    if (!node || !IsRootCanvas()) return;
    const Vec2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    if (auto* scaler = node->GetComponent<CanvasScaler>())
        scaleFactor = scaler->ScaleFactorFor(screen);
    // A factor of zero or less cannot divide the screen size, so 1 stands in for it.
    const float sf = scaleFactor > 0 ? scaleFactor : 1;
    const Vec2 size = screen / sf;
    RectTransform& r = node->Rect();
    // The pivot lands at its share of the screen. For a 1920x1080 screen, factor 0.5 and a central
    // pivot, the size is 3840x2160 and the pivot sits at (960, 540).
    const Affine2D desired =
        Affine2D::Translate(screen.Scale(r.Pivot())) * Affine2D::Scale({sf, sf});
    const Affine2D parentWorld = node->Parent() ? node->Parent()->Rect().WorldMatrix() : Affine2D{};
    // Cancels the parent's matrix, so that parent times local gives the desired world matrix
    // wherever the canvas hangs in the tree.
    const Affine2D local = parentWorld.Inverse() * desired;
    const Affine2D current = r.LocalMatrix();
    // The matrix is compared with a tolerance because the inverse and product round; the size is
    // compared exactly.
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
