/*
 * Owns a scene's root nodes and passes that ownership in and out, keeping each root's scene
 * pointer in step and noting a tree change both ways.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

Scene::~Scene() {
    while (!roots.empty()) roots.pop_back();
}

Node* Scene::FindRoot(const std::string& rootName) const {
    for (auto& r : roots)
        if (r->Name() == rootName) return r.get();
    return nullptr;
}

void Scene::AddRoot(std::unique_ptr<Node> root) {
    Node::NoteTreeChange();
    root->scene = this;
    roots.push_back(std::move(root));
}

std::unique_ptr<Node> Scene::RemoveRoot(Node* root) {
    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == root; });
    if (it == roots.end()) return nullptr;
    Node::NoteTreeChange();
    // Taken out before the erase, so the node outlives its slot.
    auto out = std::move(*it);
    roots.erase(it);
    out->scene = nullptr;
    return out;
}

}  // namespace engine
