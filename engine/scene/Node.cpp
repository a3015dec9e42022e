/*
 * Keeps ownership and shown state of the scene graph in step. A move passes the node as a
 * unique_ptr from Detach to AdoptChild or a scene's AddRoot, so it has one owner throughout. When
 * the effective shown state changes, PropagateActive hands showing to World::WakeSubtree and runs
 * the disable hooks itself. Destroy and RemoveComponent queue their work with the World, while
 * DestroyImmediate tears the subtree down before it returns.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

Node* Node::Create(std::string name, Node* parent) {
    std::unique_ptr<Node> node(new Node(std::move(name)));
    Node* raw = node.get();
    if (parent) {
        parent->AdoptChild(std::move(node));
    } else {
        World::Instance().ActiveScene()->AddRoot(std::move(node));
    }
    return raw;
}

Node::~Node() {
    if (token) token->alive = false;
    destroyedCount.fetch_add(1, std::memory_order_relaxed);
    NoteTreeChange();
    // Children first, so that no child outlives the parent it points to.
    while (!children.empty()) children.pop_back();
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        Component* c = it->get();
        // A component that never woke gets no OnDestroy. The flag is set before the hook, so
        // GetComponent no longer returns this component while its OnDestroy runs.
        if (c->awoken && !c->destroying) {
            c->destroying = true;
            c->StopAllCoroutines();
            c->OnDestroy();
        }
    }
    // Freed only after the loop, so that a component's OnDestroy can still touch its siblings on
    // this node.
    components.clear();
}

void Node::Destroy(Node* node) {
    if (!node || node->destroying) return;
    World::Instance().QueueDestroy(node);
}

void Node::DestroyImmediate(Node* node) {
    if (!node) return;
    // Runs OnDisable while the subtree is still attached; the destructor calls no hook but
    // OnDestroy.
    if (node->ActiveInHierarchy()) node->PropagateActive(false);
    node->destroying = true;
    NoteTreeChange();
    auto owned = node->Detach();
    owned.reset();
}

const std::shared_ptr<AliveToken>& Node::Token() const {
    if (!token) token = std::make_shared<AliveToken>();
    return token;
}

std::string Node::Path() const {
    std::string p = name;
    for (const Node* n = parent; n; n = n->parent) p = n->name + "/" + p;
    return p;
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent)
        if (!n->activeSelf) return false;
    return true;
}

void Node::SetActive(bool active) {
    if (activeSelf == active) return;
    const bool parentActive = !parent || parent->ActiveInHierarchy();
    activeSelf = active;
    NoteTreeChange();
    // Under a hidden ancestor the effective state stays hidden either way. With A hidden, showing
    // its child B only stores B's flag and runs no hook.
    if (!parentActive) return;
    PropagateActive(active);
}

void Node::PropagateActive(bool nowActive) {
    if (nowActive) {
        World::Instance().WakeSubtree(this);
        return;
    }
    // Disable hooks run children first, as the subtree goes out of view.
    for (auto& ch : children)
        if (ch->activeSelf) ch->PropagateActive(false);
    for (auto& c : components) {
        if (c->enabledCalled) {
            // Cleared before the hook, so that disabling the component from inside it cannot call
            // OnDisable a second time.
            c->enabledCalled = false;
            c->OnDisable();
        }
        // A hidden node's routines end.
        c->StopAllCoroutines();
    }
}

std::unique_ptr<Node> Node::Detach() {
    NoteTreeChange();
    if (parent) {
        auto& sib = parent->children;
        auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == this; });
        // Ownership is taken out of the list first; erasing the slot while it still held the
        // pointer would delete this node.
        std::unique_ptr<Node> out = std::move(*it);
        sib.erase(it);
        parent = nullptr;
        out->rect.Invalidate();
        return out;
    }
    if (scene) return scene->RemoveRoot(this);
    return nullptr;
}

void Node::AdoptChild(std::unique_ptr<Node> child) {
    NoteTreeChange();
    child->parent = this;
    // Only a root's scene pointer counts: GetScene climbs to the root to read it, so moving a
    // subtree leaves the nodes below its top untouched.
    child->scene = nullptr;
    child->rect.Invalidate();
    children.push_back(std::move(child));
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
    if (newParent == parent && (newParent || scene)) return;
    // Walks up from the new parent, which also catches the node itself. A cycle would leave the
    // parent walks without an end.
    for (Node* n = newParent; n; n = n->parent)
        if (n == this) {
            Log::ErrorF("Node '{}' cannot become a child of its own descendant", name);
            return;
        }
    const Vec2 worldPos = rect.WorldPosition();
    const bool wasActive = ActiveInHierarchy();
    // Read before Detach, which cuts the link to the root that knows the scene. The world position
    // and shown state above depend on the old parent too.
    Scene* home = GetScene();
    auto owned = Detach();
    if (!owned) return;
    if (newParent) {
        newParent->AdoptChild(std::move(owned));
    } else {
        (home ? home : World::Instance().ActiveScene())->AddRoot(std::move(owned));
    }
    if (worldPositionStays) rect.SetWorldPosition(worldPos);
    const bool isActive = ActiveInHierarchy();
    // Moving between two shown parents runs no hooks; only a change in effective state does.
    if (wasActive != isActive) PropagateActive(isActive);
}

int Node::SiblingIndex() const {
    const auto& list = parent ? parent->children : (scene ? scene->roots : children);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    auto& list = parent ? parent->children : scene->roots;
    const int from = SiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == index) return;
    NoteTreeChange();
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    // The index is the place in the finished list: moving A to 2 in A B C D leaves B C D, then
    // gives B C A D.
    list.insert(list.begin() + index, std::move(self));
}

void Node::SetAsLastSibling() {
    const auto& list = parent ? parent->children : scene->roots;
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

void Node::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

Node* Node::FindChild(std::string_view childName) const {
    for (auto& c : children)
        if (c->name == childName) return c.get();
    return nullptr;
}

// Empty parts are skipped, so "/A//B/" finds the same node as "A/B", and an empty path gives this
// node. Each step takes the first child of that name without backtracking: if only a second "A"
// has a "B", the result is null.
Node* Node::Find(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty() && cur) {
        const size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        cur = part.empty() ? cur : cur->FindChild(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Node*>(cur);
}

Node* Node::FindDescendant(std::string_view descendantName) const {
    if (name == descendantName) return const_cast<Node*>(this);
    for (auto& c : children)
        if (Node* n = c->FindDescendant(descendantName)) return n;
    return nullptr;
}

void Node::Preload(std::span<Node* const> roots) {
    std::vector<const Node*> level(roots.begin(), roots.end());
    std::vector<const Node*> next;
    uintptr_t seen = 0;
    while (!level.empty()) {
        // The first pass reads the nodes and requests their arrays; the second reads those arrays,
        // by then hopefully on their way for the whole level.
        for (const Node* n : level) {
            seen += n->children.size() + n->components.size();
            __builtin_prefetch(n->children.data());
            __builtin_prefetch(n->components.data());
        }
        next.clear();
        for (const Node* n : level) {
            // A component's fields are not needed here to go on: its lines are asked for without
            // waiting on them.
            for (const auto& c : n->components) {
                const char* bytes = reinterpret_cast<const char*>(c.get());
                // 256 bytes in steps of 64 make 4 requests per component. A prefetch does not
                // fault, so the range may run past the end of a smaller one.
                for (size_t line = 0; line < ComponentPreloadBytes; line += 64)
                    __builtin_prefetch(bytes + line);
            }
            for (const auto& child : n->children)
                if (child->activeSelf) next.push_back(child.get());
        }
        level.swap(next);
    }
    // The sum is kept so that the reads are made.
    volatile uintptr_t kept = seen;
    (void)kept;
}

Component* Node::AddComponentDeferred(std::unique_ptr<Component> component) {
    NoteTreeChange();
    component->node = this;
    components.push_back(std::move(component));
    return components.back().get();
}

Component* Node::Attach(std::unique_ptr<Component> component) {
    Component* raw = AddComponentDeferred(std::move(component));
    if (ActiveInHierarchy()) World::Instance().WakeSubtree(this);
    return raw;
}

void Node::RemoveComponent(Component* component) {
    if (!component || component->destroying) return;
    World::Instance().QueueDestroy(component);
}

void Node::DontDestroyOnLoad() {
    if (parent) {
        Log::WarningF("DontDestroyOnLoad only works for root nodes ('{}')", name);
        return;
    }
    Scene* persistent = World::Instance().PersistentScene();
    if (scene == persistent) return;
    auto owned = Detach();
    if (owned) persistent->AddRoot(std::move(owned));
}

bool Node::SurvivesSceneChange() const {
    return GetScene() == World::Instance().PersistentScene();
}

Scene* Node::GetScene() const {
    const Node* n = this;
    while (n->parent) n = n->parent;
    return n->scene;
}

}  // namespace engine
