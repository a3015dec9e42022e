/*
 * Describes the live scene graph as JSON and answers whether a node is drawn and which text it
 * carries. Tree passes the roots of the loaded scenes to NodeJson, which recurses through the
 * children; hidden nodes are included and marked as such. Texts are found through the same
 * Describe call that fills the dump, so a text check and a dump agree.
 */
#include "SceneDump.h"

#include <algorithm>

#include "engine/render/Canvas.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"

using namespace engine;

// The walk begins at the node itself, so its own disabled canvas hides it too. The node must not
// be null.
bool SceneDump::IsShown(const Node* node) {
    if (!node->ActiveInHierarchy()) return false;
    for (const Node* n = node; n; n = n->Parent())
        if (const Canvas* canvas = n->GetComponent<Canvas>(); canvas && !canvas->Enabled())
            return false;
    return true;
}

nlohmann::json SceneDump::NodeJson(const Node* node) {
    nlohmann::json j;
    j["name"] = node->Name();
    j["shown"] = IsShown(node);
    Vec2 c[4];
    node->Rect().WorldCorners(c);
    // A rotated node has no upright edges, so the smallest upright box around its four corners is
    // reported.
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (auto& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const float h = float(Screen::Height());
    // The order is x, y, width, height. The top edge is the largest y flipped: 1080 - 300 = 780.
    j["rect"] = {minX, h - maxY, maxX - minX, maxY - minY};
    nlohmann::json components = nlohmann::json::array();
    for (auto& comp : node->Components()) {
        nlohmann::json cj;
        cj["type"] = comp->TypeName();
        comp->Describe(cj);
        components.push_back(std::move(cj));
    }
    if (!components.empty()) j["components"] = std::move(components);
    if (node->ChildCount()) {
        nlohmann::json children = nlohmann::json::array();
        for (auto& ch : node->Children()) children.push_back(NodeJson(ch.get()));
        j["children"] = std::move(children);
    }
    return j;
}

nlohmann::json SceneDump::Tree() {
    nlohmann::json scenes = nlohmann::json::array();
    for (Scene* s : World::Instance().LoadedScenes()) {
        nlohmann::json sj;
        sj["scene"] = s->Name();
        sj["roots"] = nlohmann::json::array();
        for (auto& r : s->Roots()) sj["roots"].push_back(NodeJson(r.get()));
        scenes.push_back(std::move(sj));
    }
    return scenes;
}

// Searches depth first, the node before its children. An empty string counts as text and ends the
// search; without a find `text` stays unchanged.
bool SceneDump::ShownText(const Node* node, std::string& text) {
    for (auto& comp : node->Components()) {
        nlohmann::json cj;
        comp->Describe(cj);
        if (cj.contains("text") && cj["text"].is_string()) {
            text = cj["text"].get<std::string>();
            return true;
        }
    }
    for (auto& ch : node->Children())
        if (ch->ActiveInHierarchy() && ShownText(ch.get(), text)) return true;
    return false;
}
