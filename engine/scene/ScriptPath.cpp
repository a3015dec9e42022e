#include "engine/scene/ScriptPath.h"

#include <charconv>
#include <string>
#include <utility>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// The `index`-th (from 1) shown node called `name` at `node` and below in tree order, counted in
// `shown`, else in `hidden` the `index`-th hidden one. `shownFound`/`hiddenFound` keep the finds
// while the walk goes on.
void Search(Node* node, std::string_view name, int index, int& shown, int& hidden,
            Node*& shownFound, Node*& hiddenFound) {
    if (shownFound) return;
    if (node->Name() == name) {
        if (node->ActiveInHierarchy()) {
            if (++shown == index) {
                shownFound = node;
                return;
            }
        } else if (++hidden == index && !hiddenFound) {
            hiddenFound = node;
        }
    }
    for (const auto& child : node->Children())
        Search(child.get(), name, index, shown, hidden, shownFound, hiddenFound);
}

// Splits a step "Name[n]" into its name and the count n (1 for a plain "Name"); a count that is
// not a whole number from 1 gives 0.
std::pair<std::string_view, int> StepOf(std::string_view step) {
    if (!step.ends_with(']')) return {step, 1};
    const size_t open = step.rfind('[');
    if (open == std::string_view::npos) return {step, 1};
    const std::string_view digits = step.substr(open + 1, step.size() - open - 2);
    int index = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (ec != std::errc() || end != digits.data() + digits.size() || index < 1) index = 0;
    return {step.substr(0, open), index};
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
        const auto [name, index] = StepOf(path.substr(0, slash));
        if (name.empty() || index < 1) return nullptr;
        int shown = 0, hidden = 0;
        Node *shownFound = nullptr, *hiddenFound = nullptr;
        for (Node* node : within) Search(node, name, index, shown, hidden, shownFound, hiddenFound);
        // A hidden node stands in only when no node of the name is shown at all.
        found = shownFound ? shownFound : (shown == 0 ? hiddenFound : nullptr);
        if (!found || slash == std::string_view::npos) return found;
        path.remove_prefix(slash + 1);
        // The next name is looked for below the node found, not at it.
        within.clear();
        for (const auto& child : found->Children()) within.push_back(child.get());
    }
}

}  // namespace engine
