#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/layout/LayoutFieldList.h"

namespace engine {

class Node;

// Builds node trees from layout files: JSON objects of the form
//   {"name": N, "active": bool, "rect": {...}, "components": [{"type": T, ...}], "children": [...]}
// where "rect" holds any of anchorMin, anchorMax, pivot, pos (anchored position), size (size
// delta), offsetMin, offsetMax, scale, rotation, rotationY, z. Components are made by the
// component registry and read their own fields. Each object is first checked against the fields
// its class declares: unknown component names and malformed nodes are logged with the file name
// and node path and skipped, and so are unknown keys and values of the wrong kind.
class LayoutLoader {
  public:
    // Finds the layout a node includes by name ("entities/Character"), or nothing.
    using IncludeSource = std::function<std::optional<nlohmann::json>(const std::string& name)>;
    // Sets where included layouts come from. A node {"include": NAME, ...} is built from that
    // layout; its own name, active and rect replace the included root's, and its components and
    // children are added after the included ones.
    static void SetIncludeSource(IncludeSource source);

    // Builds the tree `layout` under `parent` (null: a root of the active scene), then wakes its
    // active part. Returns the new root, or null when `layout` is not a node object.
    static Node* Instantiate(const nlohmann::json& layout, Node* parent,
                             const std::string& sourceName);
    // Builds several trees together: fields of each may name nodes of the others.
    static std::vector<Node*> InstantiateAll(const std::vector<const nlohmann::json*>& layouts,
                                             Node* parent, const std::string& sourceName);
    // Parses layout text and builds it; logs and returns null when the text does not parse.
    static Node* InstantiateText(const std::string& text, Node* parent,
                                 const std::string& sourceName);
    // Builds a scene file: either one root node object or {"roots": [node, ...]}, as roots of the
    // active scene. Returns false when the text does not parse.
    static bool BuildScene(const std::string& text, const std::string& sourceName);

    // The keys of a node object ("name", "active", "rect", "components", "children", "include").
    static const LayoutFieldList& NodeFields();
    // The keys of a node's "rect".
    static const LayoutFieldList& RectFields();
    // The keys every component object may hold besides its class's fields ("type", "enabled").
    static const LayoutFieldList& ComponentFields();
};

}  // namespace engine
