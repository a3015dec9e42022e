#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {

// Resolves the settings of a component in a layout file: plain values, and references to
// other nodes of the same layout by name. A name is looked up first below the component's own
// node, then in the whole layout tree; "." names the component's own node.
class LayoutBinder {
  public:
    LayoutBinder(Node* layoutRoot, std::string source)
        : roots{layoutRoot}, sourceName(std::move(source)) {}
    // A binder over several roots built together (the roots of one scene file).
    LayoutBinder(std::vector<Node*> layoutRoots, std::string source)
        : roots(std::move(layoutRoots)), sourceName(std::move(source)) {}

    // The layout file being read (for log lines).
    const std::string& Source() const { return sourceName; }
    // Sets the component whose fields are being read (names resolve from its node first).
    void SetCurrent(Component* c) { current = c; }

    // The node named by fields[key], or null when the key is absent or names nothing (logged).
    Node* FindNode(const nlohmann::json& fields, const char* key) const;
    // The component of class T on the node named by fields[key], or null (logged when missing).
    template <typename T>
    T* Find(const nlohmann::json& fields, const char* key) const {
        Node* n = FindNode(fields, key);
        if (!n) return nullptr;
        T* t = n->GetComponent<T>();
        if (!t)
            Log::WarningF("{}: {}: node '{}' for '{}' lacks the expected component", sourceName,
                          CurrentPath(), n->Path(), key);
        return t;
    }
    // Every component of class T on the nodes named by the array fields[key].
    template <typename T>
    std::vector<T*> FindAll(const nlohmann::json& fields, const char* key) const {
        std::vector<T*> out;
        auto it = fields.find(key);
        if (it == fields.end() || !it->is_array()) return out;
        for (auto& v : *it) {
            nlohmann::json one{{"n", v}};
            if (Node* n = FindNode(one, "n"))
                if (T* t = n->GetComponent<T>()) out.push_back(t);
        }
        return out;
    }

    // Plain values with a default when absent or of the wrong kind (a wrong kind is logged).
    static bool Bool(const nlohmann::json& f, const char* key, bool def);
    static int Int(const nlohmann::json& f, const char* key, int def);
    static float Float(const nlohmann::json& f, const char* key, float def);
    static std::string String(const nlohmann::json& f, const char* key,
                              const std::string& def = "");
    // A vector written as [x, y].
    static Vec2 Vector(const nlohmann::json& f, const char* key, Vec2 def);
    // A colour written as "#RRGGBB[AA]" or [r, g, b, a] in 0..1.
    static Color ColorValue(const nlohmann::json& f, const char* key, Color def);

  private:
    // The path of the node whose component is being read, for log lines.
    std::string CurrentPath() const;

    std::vector<Node*> roots;
    Component* current = nullptr;
    std::string sourceName;
};

}  // namespace engine
