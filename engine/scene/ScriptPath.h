#pragma once

#include <string_view>
#include <vector>

namespace engine {

class Node;

// Finds the node an automation script path names. "//A/B/C" is the first node named A anywhere,
// then the first node named B anywhere below it, then C anywhere below that; each step prefers a
// shown node and falls back to a hidden one, so a hidden pooled widget that still carries an old
// name never shadows the shown one. A step "A[n]" names the n-th shown node named A in tree order
// (two placed copies of one character), or the n-th hidden one when none is shown. Other paths
// start at a scene ("Main/UICanvas/MainMenu") or at a root of any loaded scene, as the world reads
// them.
class ScriptPath {
  public:
    // The node `path` names in the loaded scenes, or null.
    static Node* Find(std::string_view path);
    // The node a "//A/B/C" path names below `roots` (the roots themselves count for A), or null.
    static Node* FindByNames(const std::vector<Node*>& roots, std::string_view path);
};

}  // namespace engine
