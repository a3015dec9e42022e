/*
 * Turns a parsed layout into a bare tree of node names, with included layouts spliced in, and
 * checks it in two phases. While the tree is built, field problems are reported at once and values
 * that name nodes are only collected. They are resolved after the last root is built, because a
 * reference may point to a node that comes later or under another root. The collected references
 * point into the tree, so it has to stay alive until they are resolved.
 */
#include "tools/src/LayoutFieldChecker.h"

#include <memory>
#include <vector>

#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutFieldList.h"
#include "engine/layout/LayoutLoader.h"

namespace tools {

namespace {

using engine::LayoutFieldList;
using engine::LayoutType;

// A node of the layout tree as the loader would build it: only its name and children.
struct NameNode {
    std::string name;
    // Held by pointer so that a node keeps its address while the list grows; NodeReference::owner
    // relies on that.
    std::vector<std::unique_ptr<NameNode>> children;

    // Looks at direct children only; among children of equal name the first wins.
    const NameNode* Child(std::string_view childName) const {
        for (const auto& c : children)
            if (c->name == childName) return c.get();
        return nullptr;
    }
    // The node at a relative path "A/B" below this one (empty parts are skipped), or null.
    const NameNode* Find(std::string_view path) const {
        // For "A/B" the first pass moves to child A and leaves "B", the second moves to B and
        // stops. An empty path gives this node itself.
        const NameNode* cur = this;
        while (!path.empty() && cur) {
            const size_t slash = path.find('/');
            std::string_view part = path.substr(0, slash);
            cur = part.empty() ? cur : cur->Child(part);
            // Without this stop, npos + 1 would wrap to 0, the path would not shrink and the last
            // part would be sought again below the node just found.
            if (slash == std::string_view::npos) break;
            path.remove_prefix(slash + 1);
        }
        return cur;
    }
    // True when this node or one at any depth below it has the name.
    bool Holds(std::string_view descendant) const {
        if (name == descendant) return true;
        for (const auto& c : children)
            if (c->Holds(descendant)) return true;
        return false;
    }
};

// A node-naming value of a component of this file, resolved once the whole tree is known.
struct NodeReference {
    // Not owned; points into the tree that Build returns.
    const NameNode* owner;
    std::string where;
    std::string key;
    std::string value;
    // The include that wrote it, or empty when this file did.
    std::string origin;
};

// Holds the state shared by both phases: Build fills `references` and may be called once per root,
// then ResolveReferences runs over them all. The file path, text, include reader and diagnostics
// are only referred to and must outlive the walker.
class Walker {
  public:
    Walker(const std::filesystem::path& file, std::string_view text,
           const LayoutFieldChecker::IncludeReader& includes, Diagnostics& diagnostics)
        : file(file), text(text), includes(includes), diagnostics(diagnostics) {}

    // Builds the tree of `j`; problems are reported only for nodes written in this file.
    std::unique_ptr<NameNode> Build(const nlohmann::json& j, const std::string& parentPath,
                                    bool own, int depth) {
        // A node that is no object has no name to show, so it appears as "/?" at the top or
        // "Menu/?" below Menu.
        const std::string fallback = parentPath.empty() ? "/" : parentPath + "/";
        if (!j.is_object()) {
            if (own) Report(fallback + "?", "", "a node must be an object");
            return nullptr;
        }
        const std::string ownName =
            j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
        std::string path = Join(parentPath, ownName.empty() ? "Node" : ownName);
        if (own)
            for (auto& p : engine::LayoutLoader::NodeFields().Check(j)) Report(path, p.key, p.text);
        // Every return of null comes before this node's components are checked, so no collected
        // reference has a node that was dropped as its owner.
        std::unique_ptr<NameNode> node;
        if (j.contains("include") && j["include"].is_string()) {
            const std::string name = j["include"].get<std::string>();
            std::optional<nlohmann::json> included;
            // `depth` counts nested includes, not child levels, so a layout that includes itself
            // stops after eight rounds instead of recursing forever.
            if (depth < 8) included = includes(name);
            if (!included) {
                if (own) Report(path, "include", "names no layout (\"" + name + "\")");
                return nullptr;
            }
            const std::string outer = origin;
            // Nested includes keep the outermost name: when this file includes A and A includes B,
            // references written in B are put down to A. The old value is restored after the
            // build, so later siblings are not taken for included nodes.
            if (own || origin.empty()) origin = name;
            nlohmann::json renamed = *included;
            // The name given at the include replaces that of the included root before the build,
            // so paths and lookups below use it.
            if (!ownName.empty() && renamed.is_object()) renamed["name"] = ownName;
            node = Build(renamed, parentPath, false, depth + 1);
            origin = outer;
            if (!node) return nullptr;
            if (!ownName.empty()) node->name = ownName;
            // An include without a name takes the name of the included root, so the path may
            // change here, for example from "Menu/Node" to "Menu/Popup".
            path = Join(parentPath, node->name);
        } else {
            node = std::make_unique<NameNode>();
            node->name = ownName.empty() ? "Node" : ownName;
        }
        if (own && j.contains("rect") && j["rect"].is_object())
            for (auto& p : engine::LayoutLoader::RectFields().Check(j["rect"]))
                Report(path, "rect." + p.key, p.text);
        // Components of included layouts are walked too, since their references must resolve in
        // this tree; a non-empty origin keeps their field problems quiet.
        if (j.contains("components") && j["components"].is_array())
            for (const auto& component : j["components"])
                CheckComponent(component, *node, path, own ? "" : origin);
        // For an include these children are added after the ones the included layout brought
        // along.
        if (j.contains("children") && j["children"].is_array())
            for (const auto& child : j["children"])
                if (auto built = Build(child, path, own, depth))
                    node->children.push_back(std::move(built));
        return node;
    }

    // Reports every node reference that names no node of `roots`.
    // A file that other layouts include may name nodes of the layout around it: its own
    // references are then checked where it is included (`ownChecked` false).
    void ResolveReferences(const std::vector<const NameNode*>& roots, bool ownChecked) {
        for (const NodeReference& r : references) {
            // An empty value and "." count as resolved without a lookup.
            if (r.value.empty() || r.value == ".") continue;
            if (r.origin.empty() && !ownChecked) continue;
            bool found = false;
            // A value with a slash is a path, tried first from the owning node and then from each
            // root, whose own name is not part of it. A bare name may match a node at any depth,
            // the roots included.
            const bool isPath = r.value.find('/') != std::string::npos;
            if (isPath) found = r.owner->Find(r.value) != nullptr;
            for (const NameNode* root : roots) {
                if (found) break;
                found = isPath ? root->Find(r.value) != nullptr : root->Holds(r.value);
            }
            if (!found && r.origin.empty())
                Report(r.where, r.key, "names no node (\"" + r.value + "\")", r.value);
            else if (!found) {
                // The text of the include is not at hand here, so the message names the include
                // instead of a line, and `failed` is set directly because Report is bypassed.
                failed = true;
                diagnostics.Error(file, r.where + ": " + r.key + ": names no node (\"" + r.value +
                                            "\", written in " + r.origin + ")");
            }
        }
    }

    bool Failed() const { return failed; }

  private:
    static std::string Join(const std::string& parent, const std::string& name) {
        return parent.empty() ? name : parent + "/" + name;
    }

    // Checks the fields of one component and collects the nodes it names. `from` is the include
    // that wrote it, or empty for this file, and only then are field problems reported.
    void CheckComponent(const nlohmann::json& component, const NameNode& owner,
                        const std::string& path, const std::string& from) {
        const std::string type =
            component.is_object() && component.contains("type") && component["type"].is_string()
                ? component["type"].get<std::string>()
                : "";
        const LayoutFieldList* fields = engine::ComponentRegistry::Fields(type);
        if (!fields) {
            if (from.empty()) Report(path, "type", "unknown component type \"" + type + "\"", type);
            return;
        }
        if (from.empty())
            for (auto& p : fields->Check(component, &engine::LayoutLoader::ComponentFields()))
                Report(path, type + "." + p.key, p.text, p.key);
        for (const engine::LayoutField& field : fields->All()) {
            auto it = component.find(field.name);
            // Skips a declaration that the lookup by name does not return, so a name declared
            // twice yields one reference, not two.
            if (it == component.end() || fields->Find(field.name) != &field) continue;
            // The type is a set of flags. Values that are not strings are left out here, as they
            // cannot name a node.
            if ((field.type & LayoutType::Node) && it->is_string())
                references.push_back(
                    {&owner, path, type + "." + field.name, it->get<std::string>(), from});
            if ((field.type & LayoutType::Nodes) && it->is_array())
                for (const auto& name : *it)
                    if (name.is_string())
                        references.push_back(
                            {&owner, path, type + "." + field.name, name.get<std::string>(), from});
        }
    }

    // Reports a problem at `path`; `token` (a key or a value), when it occurs exactly once
    // in the file as a quoted string, gives the line.
    void Report(const std::string& path, const std::string& key, const std::string& problem,
                std::string token = "") {
        failed = true;
        // The default token is the last part of the key: "rect.x" searches for "x", and a key
        // without a dot is used whole. An empty key leaves no token, hence no line.
        if (token.empty()) token = key.substr(key.rfind('.') + 1);
        std::string message = path + ": " + (key.empty() ? "" : key + ": ") + problem;
        // Dumping the token adds the quotes and escapes as JSON writes them, so "name" does not
        // match inside "nickname".
        const std::string quoted = nlohmann::json(token).dump();
        const size_t at = token.empty() ? std::string_view::npos : text.find(quoted);
        // A second occurrence makes the place ambiguous, and the message then goes out without a
        // line rather than with a wrong one.
        if (at != std::string_view::npos && text.find(quoted, at + 1) == std::string_view::npos) {
            int line = 1, column = 1;
            for (size_t i = 0; i < at; ++i) {
                if (text[i] == '\n') {
                    ++line;
                    column = 1;
                } else {
                    ++column;
                }
            }
            diagnostics.Error(file, line, column, message);
        } else {
            diagnostics.Error(file, message);
        }
    }

    const std::filesystem::path& file;
    std::string_view text;
    const LayoutFieldChecker::IncludeReader& includes;
    Diagnostics& diagnostics;
    std::vector<NodeReference> references;
    // The include being built below this file, or empty for this file's own nodes.
    std::string origin;
    bool failed = false;
};

}  // namespace

bool LayoutFieldChecker::Check(const std::filesystem::path& file, std::string_view text,
                               const nlohmann::json& document, const IncludeReader& includes,
                               bool included, Diagnostics& diagnostics) {
    Walker walker(file, text, includes, diagnostics);
    std::vector<std::unique_ptr<NameNode>> roots;
    // A document has either a "roots" array or is itself the single root. A root that cannot be
    // built is left out and the others are still checked.
    if (document.is_object() && document.contains("roots") && document["roots"].is_array()) {
        for (const auto& root : document["roots"])
            if (auto built = walker.Build(root, "", true, 0)) roots.push_back(std::move(built));
    } else if (auto built = walker.Build(document, "", true, 0)) {
        roots.push_back(std::move(built));
    }
    std::vector<const NameNode*> rootPointers;
    for (const auto& root : roots) rootPointers.push_back(root.get());
    // Runs only after all roots are built; for a file that others include, only references from
    // its own includes are checked here.
    walker.ResolveReferences(rootPointers, !included);
    return !walker.Failed();
}

}  // namespace tools
