// Debug actions for automation scripts that try the widgets:
//   "open-widget-gallery"       shows the widget gallery over the main scene's UI
//   "open-widget-test"          shows the test panel of the app's own widgets over the UI
//   "wheel-over PATH NOTCHES"   puts the mouse over the node at PATH and turns the wheel by
//                               NOTCHES (positive: away from the user, which scrolls up)
//   "expect-scroll PATH top|moved"  fails unless the scroll list holding the node at PATH shows
//                               its top (top) or has been scrolled down from it (moved)
//   "show-node NAME 0|1"        shows or hides the first node of that name (hidden ones too)

#include <string>
#include <vector>

#include "automation/DebugActions.h"
#include "automation/ScriptArgs.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/widgets/ScrollRect.h"
#include "platform/WidgetGallery.h"

namespace {

using Args = std::vector<std::string>;

// How far from its top (in 0..1 of its travel) a list still counts as showing its top.
constexpr float ScrollTopTolerance = 0.005f;

bool OpenWidgetGallery(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    return in.None("open-widget-gallery") && WidgetGallery::Open(error) != nullptr;
}

bool OpenWidgetTest(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    return in.None("open-widget-test") &&
           WidgetGallery::OpenDebugPanel(WidgetGallery::WidgetTestLayoutName, error) != nullptr;
}

bool WheelOver(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    float notches = 0;
    if (!in.Count(2, 2, "wheel-over takes a node path and a number of notches") ||
        !in.ReadFloat(1, notches))
        return false;
    engine::Node* node = in.ReadPath(0);
    if (!node) return false;
    engine::Vec2 corners[4];
    node->Rect().WorldCorners(corners);
    engine::Input::InjectPointerMove(0, (corners[0] + corners[2]) * 0.5f);
    engine::Input::InjectWheel({0, notches});
    return true;
}

bool ExpectScroll(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    size_t wanted = 0;
    if (!in.Count(2, 2, "expect-scroll takes a node path and top or moved") ||
        !in.ReadChoice(1, {"top", "moved"}, wanted))
        return false;
    engine::Node* node = in.ReadPath(0);
    if (!node) return false;
    engine::ScrollRect* list = node->GetComponentInParent<engine::ScrollRect>();
    if (!list) return in.Fail("no scroll list holds '" + in[0] + "'");
    // 1 shows the top; a list shorter than its view stays there.
    const float position = list->VerticalNormalizedPosition();
    const bool atTop = position > 1 - ScrollTopTolerance;
    if (atTop == (wanted == 0)) return true;
    return in.Fail("the list of '" + in[0] + "' is at " + std::to_string(position) +
                   " (1 is its top), not " + in[1]);
}

bool ShowNode(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    bool shown = false;
    if (!in.Count(2, 2, "show-node takes a node name and 0 or 1") || !in.ReadSwitch(1, shown))
        return false;
    engine::Node* node = in.ReadNodeName(0);
    if (!node) return false;
    node->SetActive(shown);
    return true;
}

const bool registered = [] {
    DebugActions::Register("open-widget-gallery", OpenWidgetGallery);
    DebugActions::Register("open-widget-test", OpenWidgetTest);
    DebugActions::Register("wheel-over", WheelOver);
    DebugActions::Register("expect-scroll", ExpectScroll);
    DebugActions::Register("show-node", ShowNode);
    return true;
}();

}  // namespace
