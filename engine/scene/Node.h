#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/WeakHandle.h"

namespace engine {

class Scene;

// A named object of the scene graph: shown or hidden, with a parent, ordered children, a
// rectangle transform and components. Nodes are owned by their parent or their scene; destroy
// is deferred to the end of the frame.
class Node {
  public:
    // Creates a node as the last child of `parent`, or as a root of the active scene.
    static Node* Create(std::string name, Node* parent = nullptr);
    // Asks for the node and its subtree to be destroyed at the end of the frame.
    static void Destroy(Node* node);
    // Destroys at once (used when a scene unloads and by tests).
    static void DestroyImmediate(Node* node);

    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string n) { name = std::move(n); }
    // The path from the scene root, names joined by "/".
    std::string Path() const;

    // Own shown state.
    bool ActiveSelf() const { return activeSelf; }
    // Shown and every ancestor shown.
    bool ActiveInHierarchy() const;
    // Shows or hides; components below receive their enable or disable hooks.
    void SetActive(bool active);
    // Sets the shown flag without running any hook (layout building wakes the tree afterwards).
    void SetActiveDeferred(bool active) {
        if (activeSelf != active) NoteTreeChange();
        activeSelf = active;
    }

    Node* Parent() const { return parent; }
    // Moves the node under `newParent` (null: a root of its scene), as the last child.
    void SetParent(Node* newParent, bool worldPositionStays = false);
    size_t ChildCount() const { return children.size(); }
    Node* Child(size_t index) const { return children[index].get(); }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children; }
    // Position among the siblings.
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // Moves the node to the last place among its siblings (drawn above them).
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // The direct child with this name, or null.
    Node* FindChild(std::string_view childName) const;
    // The node at a relative path "A/B/C" below this one, or null.
    Node* Find(std::string_view path) const;
    // The first node of this name in the subtree (depth first, this node included), or null.
    Node* FindDescendant(std::string_view descendantName) const;
    // Reads into the processor cache what showing, hiding or looking over the subtrees of
    // `roots` reads: every node's children and components, down through the shown children. It goes
    // level by level across all the subtrees, so that nodes scattered in memory arrive together
    // instead of one after another.
    static void Preload(std::span<Node* const> roots);
    // How much of each component Preload asks for: the fields that showing and listing touch.
    static constexpr size_t ComponentPreloadBytes = 256;

    RectTransform& Rect() { return rect; }
    const RectTransform& Rect() const { return rect; }

    // Adds a component; on an active node it wakes and enables at once.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Adds an already made component (the layout registry builds them by name).
    Component* AddComponent(std::unique_ptr<Component> component) {
        return Attach(std::move(component));
    }
    // Adds a component without waking it (layout loading wakes the whole tree afterwards).
    Component* AddComponentDeferred(std::unique_ptr<Component> component);

    // The first component of class T on this node, or null.
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components)
            if (!c->destroying)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // Every component of class T on this node.
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (!c->destroying)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // The first component of class T on this node or below (depth first).
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children)
            if (includeInactive || ch->activeSelf)
                if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // Every component of class T on this node and below, in tree order.
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // The first component of class T on this node or an ancestor.
    template <typename T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    // Every component on this node, in the order they were added.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    // Asks for one component to be removed at the end of the frame.
    void RemoveComponent(Component* component);

    // Keeps the node (it must be a root) when the scenes change.
    void DontDestroyOnLoad();
    // True for nodes that survive scene changes.
    bool SurvivesSceneChange() const;
    // The scene holding this node's root.
    Scene* GetScene() const;
    // True after Destroy was asked for.
    bool IsDestroying() const { return destroying; }
    // How many nodes were destroyed so far: while it stays the same, every node pointer taken
    // before is still good.
    static uint64_t DestroyedCount() { return destroyedCount.load(std::memory_order_relaxed); }
    // How many times the tree changed in a way that can change which components the frame
    // phases run or in which order: a node made, moved, shown, hidden or gone, a component added,
    // enabled, disabled, woken, started or going. While it stays the same, a list of them taken
    // before still holds.
    static uint64_t TreeChangeCount() { return treeChanges.load(std::memory_order_relaxed); }
    // Internal: counts one such change.
    static void NoteTreeChange() { treeChanges.fetch_add(1, std::memory_order_relaxed); }
    // Liveness token for weak handles, made when the first handle asks for it.
    const std::shared_ptr<AliveToken>& Token() const;

  private:
    friend class Scene;
    friend class World;
    friend class RectTransform;

    explicit Node(std::string n) : name(std::move(n)), rect(this) {}
    Component* Attach(std::unique_ptr<Component> component);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& c : components)
            if (!c->destroying)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children)
            if (includeInactive || ch->activeSelf) ch->CollectInChildren<T>(out, includeInactive);
    }
    // Runs enable or disable hooks after the effective shown state of this subtree changed.
    void PropagateActive(bool nowActive);
    std::unique_ptr<Node> Detach();
    void AdoptChild(std::unique_ptr<Node> child);

    std::string name;
    bool activeSelf = true;
    bool destroying = false;
    Node* parent = nullptr;
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<Node>> children;
    std::vector<std::unique_ptr<Component>> components;
    RectTransform rect;
    // Null until a weak handle asked: most nodes never get one.
    mutable std::shared_ptr<AliveToken> token;
    static inline std::atomic<uint64_t> destroyedCount = 0;
    static inline std::atomic<uint64_t> treeChanges = 0;
};

}  // namespace engine
