#include "engine/scene/ScriptPath.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// The first shown node called `name` among `nodes` and their descendants in tree order, else the
// first hidden one, else null. `shown`/`hidden` keep the best finds while the walk goes on.
void Search(Node* node, std::string_view name, Node*& shown, Node*& hidden) {
    if (shown) return;
    if (node->Name() == name) {
        if (node->ActiveInHierarchy()) {
            shown = node;
            return;
        }
        if (!hidden) hidden = node;
    }
    for (const auto& child : node->Children()) Search(child.get(), name, shown, hidden);
}

}  // namespace

Node* ScriptPath::Find(std::string_view path) {
    World& world = World::Instance();
    if (!path.starts_with("//")) return world.FindByPath(std::string(path));
    std::vector<Node*> roots;
    for (Scene* scene : world.LoadedScenes())
        for (const auto& root : scene->Roots()) roots.push_back(root.get());
    return FindByNames(roots, path);
}

Node* ScriptPath::FindByNames(const std::vector<Node*>& roots, std::string_view path) {
    if (!path.starts_with("//")) return nullptr;
    path.remove_prefix(2);
    std::vector<Node*> within = roots;
    Node* found = nullptr;
    while (true) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        if (name.empty()) return nullptr;
        Node *shown = nullptr, *hidden = nullptr;
        for (Node* node : within) Search(node, name, shown, hidden);
        found = shown ? shown : hidden;
        if (!found || slash == std::string_view::npos) return found;
        path.remove_prefix(slash + 1);
        // The next name is looked for below the node found, not at it.
        within.clear();
        for (const auto& child : found->Children()) within.push_back(child.get());
    }
}

}  // namespace engine
