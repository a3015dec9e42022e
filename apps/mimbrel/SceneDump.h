#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class Node;
}

// The scene graph as JSON for `dump-tree`, and the text a node shows for `expect-text`.
class SceneDump {
  public:
    // Every loaded scene with its nodes: name, shown state, screen rectangle (upper-left origin)
    // and what the components describe (sprites, texts).
    static nlohmann::json Tree();
    // One node and its subtree.
    static nlohmann::json NodeJson(const engine::Node* node);
    // True when the node is drawn: it and its ancestors are active and no canvas on the way
    // is disabled (a disabled canvas draws nothing below it).
    static bool IsShown(const engine::Node* node);
    // The text shown by the node itself or, failing that, the first text below it.
    static bool ShownText(const engine::Node* node, std::string& text);
};
