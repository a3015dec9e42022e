/*
 * Keeps a list of enabled layout controllers and runs layout passes over it. Run picks the active
 * ones, limited to a subtree if a root is given, and sorts them parents first; for x and then y it
 * walks the list backward to compute sizes and forward to set rectangles. RebuildAll and
 * ForceRebuild give each run a pass number, by which LayoutGroup tells whether its gathered
 * children are current.
 */
#include "engine/widgets/LayoutRebuilder.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/widgets/ContentSizeFitter.h"
#include "engine/widgets/LayoutGroup.h"

namespace engine {

namespace {

// Created on first use, so it exists however early a controller registers.
std::vector<WeakHandle<Component>>& Controllers() {
    static std::vector<WeakHandle<Component>> list;
    return list;
}

int Depth(const Node* n) {
    int d = 0;
    for (const Node* p = n->Parent(); p; p = p->Parent()) ++d;
    return d;
}

bool IsBelow(const Node* n, const Node* root) {
    for (const Node* p = n; p; p = p->Parent())
        if (p == root) return true;
    return false;
}

// One controller with its place in the tree.
struct Entry {
    // A plain pointer, held only while one Run lasts.
    Component* component;
    int depth;
    // On the same node a size fitter sizes the node before its group places the children.
    int order;
};

void Run(const Node* root) {
    std::vector<Entry> entries;
    auto& list = Controllers();
    // Drops handles whose component is gone, so Get() in the loop below does not give null.
    std::erase_if(list, [](const WeakHandle<Component>& h) { return !h; });
    for (auto& h : list) {
        Component* c = h.Get();
        if (!c->IsActiveAndEnabled()) continue;
        if (root && !IsBelow(c->GetNode(), root)) continue;
        entries.push_back({c, Depth(c->GetNode()), dynamic_cast<ContentSizeFitter*>(c) ? 0 : 1});
    }
    // Being stable, the sort keeps controllers of equal depth and order in registration order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
    });
    for (int axis = 0; axis < 2; ++axis) {
        // Sizes bottom-up: a group's needs depend on its children's.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (auto* g = dynamic_cast<LayoutGroup*>(it->component)) g->CalculateLayoutInput(axis);
        // Rectangles top-down: a child is placed once its parent has its size.
        for (const Entry& e : entries) {
            if (auto* f = dynamic_cast<ContentSizeFitter*>(e.component))
                f->SetLayout(axis);
            else if (auto* g = dynamic_cast<LayoutGroup*>(e.component))
                g->SetLayout(axis);
        }
    }
}

}  // namespace

void LayoutRebuilder::RebuildAll() {
    const uint64_t outer = std::exchange(currentPass, ++passCount);
    Run(nullptr);
    currentPass = outer;
}

void LayoutRebuilder::ForceRebuild(Node* root) {
    if (!root) return;
    // The former number is put back afterwards: a rebuild started inside pass 7 runs as 8 and
    // returns to 7, and an outermost one returns to 0.
    const uint64_t outer = std::exchange(currentPass, ++passCount);
    Run(root);
    currentPass = outer;
}

void LayoutRebuilder::Register(Component* controller) {
    auto& list = Controllers();
    // A second entry for the same controller would lay it out twice per pass.
    if (std::none_of(list.begin(), list.end(), [&](auto& h) { return h.Get() == controller; }))
        list.emplace_back(controller);
}

void LayoutRebuilder::Unregister(Component* controller) {
    std::erase_if(Controllers(),
                  [&](const WeakHandle<Component>& h) { return !h || h.Get() == controller; });
}

}  // namespace engine
