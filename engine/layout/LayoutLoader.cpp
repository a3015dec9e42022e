/*
 * Turns layout JSON into node trees in two passes. Build creates nodes and components recursively,
 * resolving includes and noting each component with the JSON it is to read; InstantiateAll then
 * configures them through one binder and wakes the active roots last. Thus a field can refer to a
 * node that comes later in the layout or in another root. The JSON noted for a component is held
 * by raw pointer, so the layouts and the working copies must live until the second pass is over.
 */
#include "engine/layout/LayoutLoader.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/layout/LayoutFieldList.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// Created on first use, and empty until SetIncludeSource fills it; an empty source makes an
// include fail with the logged error.
LayoutLoader::IncludeSource& Includes() {
    static LayoutLoader::IncludeSource source;
    return source;
}

// The node object with its include resolved: the included layout with the node's own keys laid
// over it. Returns false (logged) when the include cannot be found.
bool ResolveInclude(const nlohmann::json& j, const std::string& source, nlohmann::json& out,
                    int depth) {
    const std::string name = j["include"].is_string() ? j["include"].get<std::string>() : "";
    std::optional<nlohmann::json> included;
    // The depth limit ends layouts that include each other in a ring. Depth runs from 0 to 7, so a
    // chain of eight included layouts is loaded and a ninth makes the node be skipped.
    if (!name.empty() && Includes() && depth < 8) included = Includes()(name);
    if (!included || !included->is_object()) {
        Log::ErrorF("{}: included layout '{}' not found; node skipped", source, name);
        return false;
    }
    out = std::move(*included);
    // The recursive call overwrites `out` while still reading its first argument, so it is given a
    // copy. When it succeeds, `out` has no include key left, which keeps Build from resolving it
    // again.
    if (out.contains("include") && !ResolveInclude(nlohmann::json(out), source, out, depth + 1))
        return false;
    // These replace the included value whole: a rect that gives only `pos` drops the included
    // anchors and size.
    for (const char* key : {"name", "active", "rect"})
        if (j.contains(key)) out[key] = j[key];
    for (const char* key : {"components", "children"}) {
        if (!j.contains(key) || !j[key].is_array()) continue;
        // Appending needs an array, so a missing or malformed list starts empty. Included children
        // [A, B] and own [C] give [A, B, C].
        if (!out.contains(key) || !out[key].is_array()) out[key] = nlohmann::json::array();
        for (auto& item : j[key]) out[key].push_back(item);
    }
    return true;
}

// A component made while building, waiting for its fields to be read.
struct PendingConfigure {
    // Weak, because configuring one component may destroy another before its turn.
    WeakHandle<Component> component;
    const nlohmann::json* fields;
};

void ApplyRect(RectTransform& r, const nlohmann::json& j) {
    if (!j.is_object()) return;
    r.SetAnchorMin(LayoutBinder::Vector(j, "anchorMin", r.AnchorMin()));
    r.SetAnchorMax(LayoutBinder::Vector(j, "anchorMax", r.AnchorMax()));
    r.SetPivot(LayoutBinder::Vector(j, "pivot", r.Pivot()));
    // Stretched rectangles default to filling their anchors.
    if (r.AnchorMin() != r.AnchorMax()) r.SetSizeDelta({0, 0});
    r.SetAnchoredPosition(LayoutBinder::Vector(j, "pos", r.AnchoredPosition()));
    // Falls back to the size delta just set, so anchors (0, 0) to (1, 1) without a `size` keep {0,
    // 0}.
    r.SetSizeDelta(LayoutBinder::Vector(j, "size", r.SizeDelta()));
    // Offsets are set only when given, as their fallback is zero and would replace what `pos` and
    // `size` set up.
    if (j.contains("offsetMin")) r.SetOffsetMin(LayoutBinder::Vector(j, "offsetMin", {}));
    if (j.contains("offsetMax")) r.SetOffsetMax(LayoutBinder::Vector(j, "offsetMax", {}));
    if (j.contains("scale")) {
        auto& s = j["scale"];
        if (s.is_number())
            r.SetLocalScale({s.get<float>(), s.get<float>()});
        else
            r.SetLocalScale(LayoutBinder::Vector(j, "scale", {1, 1}));
    }
    r.SetLocalRotation(LayoutBinder::Float(j, "rotation", 0));
    r.SetLocalRotationY(LayoutBinder::Float(j, "rotationY", 0));
    r.SetLocalZ(LayoutBinder::Float(j, "z", 0));
}

Node* Build(const nlohmann::json& j, Node* parent, const std::string& source,
            std::vector<PendingConfigure>& pending,
            std::vector<std::unique_ptr<nlohmann::json>>& keep) {
    if (!j.is_object()) {
        Log::ErrorF("{}: a node must be an object", source);
        return nullptr;
    }
    if (j.contains("include")) {
        auto resolved = std::make_unique<nlohmann::json>();
        if (!ResolveInclude(j, source, *resolved, 0)) return nullptr;
        // `keep` holds pointers, so `r` stays valid when deeper calls add to the vector.
        keep.push_back(std::move(resolved));
        const nlohmann::json& r = *keep.back();
        return Build(r, parent, source, pending, keep);
    }
    const std::string name = LayoutBinder::String(j, "name", "Node");
    // Created before the checks so that their warnings can give the node's path.
    Node* node = Node::Create(name, parent);
    // Problems found in node and rect keys are only logged; unlike a component's fields, the keys
    // are not removed.
    for (auto& p : LayoutLoader::NodeFields().Check(j))
        Log::WarningF("{}: {}: {}: {}", source, node->Path(), p.key, p.text);
    if (auto it = j.find("rect"); it != j.end() && it->is_object())
        for (auto& p : LayoutLoader::RectFields().Check(*it))
            Log::WarningF("{}: {}: rect.{}: {}", source, node->Path(), p.key, p.text);
    // Built hidden so that nothing wakes before the whole tree exists.
    const bool active = LayoutBinder::Bool(j, "active", true);
    node->SetActive(false);
    if (auto it = j.find("rect"); it != j.end()) ApplyRect(node->Rect(), *it);
    if (auto it = j.find("components"); it != j.end() && it->is_array()) {
        for (auto& cj : *it) {
            const std::string type = cj.is_object() ? LayoutBinder::String(cj, "type") : "";
            auto component = ComponentRegistry::Create(type);
            const LayoutFieldList* fields = ComponentRegistry::Fields(type);
            if (!component || !fields) {
                Log::ErrorF("{}: {}: unknown component '{}' skipped", source, node->Path(), type);
                continue;
            }
            const nlohmann::json* read = &cj;
            if (auto problems = fields->Check(cj, &LayoutLoader::ComponentFields());
                !problems.empty()) {
                // Configure reads a copy without the keys it would misread.
                auto kept = std::make_unique<nlohmann::json>(cj);
                // A ParticleSystem with "speed": "fast" gets a warning and loses that key, so its
                // reader finds nothing and keeps the default. A required key that is absent has
                // nothing to erase.
                for (auto& p : problems) {
                    Log::WarningF("{}: {}: {}.{}: {}", source, node->Path(), type, p.key, p.text);
                    if (p.text != "is required") kept->erase(p.key);
                }
                keep.push_back(std::move(kept));
                read = keep.back().get();
            }
            if (cj.contains("enabled"))
                component->SetEnabled(LayoutBinder::Bool(cj, "enabled", true));
            Component* raw = node->AddComponentDeferred(std::move(component));
            pending.push_back({WeakHandle<Component>(raw), read});
        }
    }
    // A node's own components are queued before those of its children, so Configure runs from
    // parent to child in layout order.
    if (auto it = j.find("children"); it != j.end() && it->is_array())
        for (auto& cj : *it) Build(cj, node, source, pending, keep);
    // The wanted state is put back once the children exist; waking is left to InstantiateAll.
    node->SetActiveDeferred(active);
    return node;
}

}  // namespace

std::vector<Node*> LayoutLoader::InstantiateAll(const std::vector<const nlohmann::json*>& layouts,
                                                Node* parent, const std::string& sourceName) {
    std::vector<PendingConfigure> pending;
    std::vector<std::unique_ptr<nlohmann::json>> resolvedIncludes;
    std::vector<Node*> roots;
    try {
        for (const nlohmann::json* layout : layouts)
            if (Node* root = Build(*layout, parent, sourceName, pending, resolvedIncludes))
                roots.push_back(root);
        LayoutBinder binder(roots, sourceName);
        for (auto& p : pending)
            if (Component* c = p.component.Get()) {
                binder.SetCurrent(c);
                c->Configure(*p.fields, binder);
            }
    } catch (const std::exception& e) {
        Log::ErrorF("{}: layout could not be read: {}", sourceName, e.what());
    }
    // Reached after an exception as well: the roots finished by then are still woken and returned,
    // though some components may not have been configured.
    for (Node* root : roots)
        if (root->ActiveInHierarchy()) World::Instance().WakeSubtree(root);
    return roots;
}

const LayoutFieldList& LayoutLoader::NodeFields() {
    using enum LayoutType;
    static const LayoutFieldList fields{{"name", Text},     {"active", Bool},
                                        {"rect", Object},   {"components", List},
                                        {"children", List}, {"include", Text}};
    return fields;
}

const LayoutFieldList& LayoutLoader::RectFields() {
    using enum LayoutType;
    // Should match the keys ApplyRect reads: one missing here would be reported as unknown and
    // still applied.
    static const LayoutFieldList fields{{"anchorMin", Vector}, {"anchorMax", Vector},
                                        {"pivot", Vector},     {"pos", Vector},
                                        {"size", Vector},      {"offsetMin", Vector},
                                        {"offsetMax", Vector}, {"scale", Number | Vector},
                                        {"rotation", Number},  {"rotationY", Number},
                                        {"z", Number}};
    return fields;
}

const LayoutFieldList& LayoutLoader::ComponentFields() {
    using enum LayoutType;
    static const LayoutFieldList fields{{"type", Text, true}, {"enabled", Bool}};
    return fields;
}

void LayoutLoader::SetIncludeSource(IncludeSource source) {
    Includes() = std::move(source);
}

Node* LayoutLoader::Instantiate(const nlohmann::json& layout, Node* parent,
                                const std::string& sourceName) {
    auto roots = InstantiateAll({&layout}, parent, sourceName);
    return roots.empty() ? nullptr : roots.front();
}

Node* LayoutLoader::InstantiateText(const std::string& text, Node* parent,
                                    const std::string& sourceName) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        Log::ErrorF("{}: layout does not parse as JSON", sourceName);
        return nullptr;
    }
    return Instantiate(j, parent, sourceName);
}

// True says only that the text parsed; nodes skipped while building do not change it.
bool LayoutLoader::BuildScene(const std::string& text, const std::string& sourceName) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        Log::ErrorF("{}: scene does not parse as JSON", sourceName);
        return false;
    }
    // Without a `roots` array the whole value is taken for one node.
    if (j.is_object() && j.contains("roots") && j["roots"].is_array()) {
        // Roots of one scene bind to each other's nodes, so they are built together.
        std::vector<const nlohmann::json*> roots;
        // Pointers into `j`, which must stay unchanged until InstantiateAll returns.
        for (auto& r : j["roots"]) roots.push_back(&r);
        InstantiateAll(roots, nullptr, sourceName);
    } else {
        Instantiate(j, nullptr, sourceName);
    }
    return true;
}

}  // namespace engine
