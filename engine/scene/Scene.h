#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

// A loaded scene: a name and the root nodes that belong to it.
class Scene {
  public:
    explicit Scene(std::string n) : name(std::move(n)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    const std::vector<std::unique_ptr<Node>>& Roots() const { return roots; }
    // The root of this name, or null.
    Node* FindRoot(const std::string& rootName) const;

  private:
    friend class Node;
    friend class World;

    void AddRoot(std::unique_ptr<Node> root);
    std::unique_ptr<Node> RemoveRoot(Node* root);

    std::string name;
    std::vector<std::unique_ptr<Node>> roots;
};

}  // namespace engine
