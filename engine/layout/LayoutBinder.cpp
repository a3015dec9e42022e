/*
 * Reads component settings from layout JSON, either as plain values with a default or as names
 * that lead to nodes. A missing key quietly gives the default or null, while a value of the wrong
 * kind is logged first, so a bad layout still loads. Node lookups depend on SetCurrent having been
 * called for the component being read.
 */
#include "engine/layout/LayoutBinder.h"

namespace engine {

Node* LayoutBinder::FindNode(const nlohmann::json& fields, const char* key) const {
    auto it = fields.find(key);
    if (it == fields.end() || it->is_null()) return nullptr;
    if (!it->is_string()) {
        Log::WarningF("{}: {}: '{}' should name a node", sourceName, CurrentPath(), key);
        return nullptr;
    }
    const std::string name = it->get<std::string>();
    if (name.empty()) return nullptr;
    // Without a current component the search starts at the roots, and "." gives null.
    Node* own = current ? current->GetNode() : nullptr;
    if (name == ".") return own;
    Node* found = nullptr;
    // A name with a slash is handled as a path by Find; a bare name goes to FindDescendant.
    if (own)
        found = name.find('/') != std::string::npos ? own->Find(name) : own->FindDescendant(name);
    // Roots are tried in order and the first match wins, so a name used under two roots resolves
    // to the earlier one.
    for (Node* root : roots) {
        if (found || !root) break;
        found = name.find('/') != std::string::npos ? root->Find(name) : root->FindDescendant(name);
    }
    if (!found)
        Log::WarningF("{}: {}: no node named '{}' for '{}'", sourceName, CurrentPath(), name, key);
    return found;
}

std::string LayoutBinder::CurrentPath() const {
    Node* own = current ? current->GetNode() : nullptr;
    return own ? own->Path() : "?";
}

bool LayoutBinder::Bool(const nlohmann::json& f, const char* key, bool def) {
    auto it = f.find(key);
    if (it == f.end()) return def;
    if (it->is_boolean()) return it->get<bool>();
    // Numbers count as well: 0 is false and anything else is true.
    if (it->is_number()) return it->get<double>() != 0;
    Log::WarningF("Layout value '{}' should be a boolean", key);
    return def;
}

int LayoutBinder::Int(const nlohmann::json& f, const char* key, int def) {
    auto it = f.find(key);
    if (it == f.end()) return def;
    // Fractions are cut towards zero, so 2.9 gives 2 and -2.9 gives -2.
    if (it->is_number()) return static_cast<int>(it->get<double>());
    Log::WarningF("Layout value '{}' should be a number", key);
    return def;
}

float LayoutBinder::Float(const nlohmann::json& f, const char* key, float def) {
    auto it = f.find(key);
    if (it == f.end()) return def;
    if (it->is_number()) return it->get<float>();
    Log::WarningF("Layout value '{}' should be a number", key);
    return def;
}

std::string LayoutBinder::String(const nlohmann::json& f, const char* key, const std::string& def) {
    auto it = f.find(key);
    if (it == f.end()) return def;
    if (it->is_string()) return it->get<std::string>();
    Log::WarningF("Layout value '{}' should be text", key);
    return def;
}

Vec2 LayoutBinder::Vector(const nlohmann::json& f, const char* key, Vec2 def) {
    auto it = f.find(key);
    if (it == f.end()) return def;
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
        return {(*it)[0].get<float>(), (*it)[1].get<float>()};
    Log::WarningF("Layout value '{}' should be [x, y]", key);
    return def;
}

Color LayoutBinder::ColorValue(const nlohmann::json& f, const char* key, Color def) {
    auto it = f.find(key);
    if (it == f.end()) return def;
    if (it->is_string()) {
        // Text that is not a colour falls through to the warning below, as does an array with a
        // non-number in it.
        if (auto c = Color::FromHtml(it->get<std::string>())) return *c;
    } else if (it->is_array() && (it->size() == 3 || it->size() == 4)) {
        bool ok = true;
        for (auto& v : *it) ok = ok && v.is_number();
        // Three numbers mean an opaque colour: [1, 0, 0] gets alpha 1. Values are not clamped to
        // 0..1.
        if (ok)
            return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                    it->size() == 4 ? (*it)[3].get<float>() : 1.0f};
    }
    Log::WarningF("Layout value '{}' should be a colour", key);
    return def;
}

}  // namespace engine
