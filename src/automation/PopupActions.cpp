// Debug actions for automation scripts that open the main scene's popups:
//   "open-popup CLASS"          opens the main scene's popup of that class, as its button would
//   "open-waiting-cover"        opens the waiting cover popup

#include <string>
#include <vector>

#include "app/IPopup.h"
#include "app/MainScene.h"
#include "app/WaitingCover.h"
#include "automation/ActionTargets.h"
#include "automation/DebugActions.h"
#include "automation/ScriptArgs.h"

namespace {

using Args = std::vector<std::string>;

bool OpenPopup(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    if (!in.Count(1, 1, "open-popup takes one popup class name")) return false;
    MainScene* scene = ActionTargets::Scene(error);
    if (!scene) return false;
    IPopup* popup = scene->FindPopup(in[0]);
    if (!popup) return in.Fail("no popup of class '" + in[0] + "'");
    popup->Open();
    return true;
}

bool OpenWaitingCover(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    if (!in.None("open-waiting-cover")) return false;
    WaitingCover* cover = WaitingCover::Instance();
    if (!cover) return in.Fail("the main scene has no waiting cover");
    cover->Open();
    return true;
}

const bool registered = [] {
    DebugActions::Register("open-popup", OpenPopup);
    DebugActions::Register("open-waiting-cover", OpenWaitingCover);
    return true;
}();

}  // namespace
