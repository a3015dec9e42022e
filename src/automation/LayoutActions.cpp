// Debug actions for automation scripts that check the layout at a screen shape:
//   "expect-apart PATH..."   fails unless every node is shown, lies wholly on the screen, and
//                            no two of them overlap (edges that touch do not overlap)
//   "expect-anchored-x PATH X [TOLERANCE]"   fails unless the node's anchored x position is X
//                            within TOLERANCE layout units (default 0.5): where a slide stands

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "automation/DebugActions.h"
#include "automation/ScriptArgs.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/ScriptPath.h"

namespace {

// How far, in screen pixels, a rectangle may reach past the screen or into another one (the
// rounding of scaled layouts).
constexpr float Slack = 0.5f;

// The screen rectangle of a node: the bounds of its four corners.
engine::Rect ScreenRect(engine::Node* node) {
    engine::Vec2 c[4];
    node->Rect().WorldCorners(c);
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const engine::Vec2& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x + Slack < b.Max().x && b.x + Slack < a.Max().x && a.y + Slack < b.Max().y &&
           b.y + Slack < a.Max().y;
}

bool ExpectApart(const std::vector<std::string>& args, std::string& error) {
    ScriptArgs in(args, error);
    if (!in.Count(2, ScriptArgs::NoLimit, "expect-apart takes two node paths or more"))
        return false;
    std::vector<engine::Rect> rects;
    const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
    for (const std::string& path : args) {
        engine::Node* node = engine::ScriptPath::Find(path);
        if (!node || !node->ActiveInHierarchy()) {
            error = "'" + path + "' is not shown";
            return false;
        }
        const engine::Rect r = ScreenRect(node);
        if (r.x < -Slack || r.y < -Slack || r.Max().x > w + Slack || r.Max().y > h + Slack) {
            error = "'" + path + "' reaches past the screen";
            return false;
        }
        rects.push_back(r);
    }
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            if (Overlap(rects[i], rects[j])) {
                error = "'" + args[i] + "' and '" + args[j] + "' overlap";
                return false;
            }
    return true;
}

bool ExpectAnchoredX(const std::vector<std::string>& args, std::string& error) {
    ScriptArgs in(args, error);
    float x = 0;
    float tolerance = Slack;
    engine::Node* node = nullptr;
    if (!in.Count(2, 3, "expect-anchored-x PATH X [TOLERANCE]") || !(node = in.ReadPath(0)) ||
        !in.ReadFloat(1, x) || (in.Has(2) && !in.ReadFloat(2, tolerance)))
        return false;
    const float actual = node->Rect().AnchoredPosition().x;
    if (std::abs(actual - x) <= tolerance) return true;
    error = "'" + args[0] + "' stands at x " + std::to_string(actual) + ", not " + args[1];
    return false;
}

const bool registered = [] {
    DebugActions::Register("expect-apart", ExpectApart);
    DebugActions::Register("expect-anchored-x", ExpectAnchoredX);
    return true;
}();

}  // namespace
