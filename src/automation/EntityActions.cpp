// Debug actions for automation scripts that handle the entities of the background shown (the
// editing one while editing, else the studio's) as touches would:
//   "studio-select NAME"                a touch on the entity node NAME of the background shown
//   "studio-deselect"                   a tap on the bare background picture
//   "studio-transform NAME X Y ANGLE SX SY"  moves, turns and scales an entity as dragging, the
//                                       rotation slider, pinching and mirroring would

#include <string>
#include <vector>

#include "automation/ActionTargets.h"
#include "automation/DebugActions.h"
#include "automation/ScriptArgs.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "scene/Background.h"
#include "scene/Entity.h"
#include "scene/MainCanvas.h"

namespace {

using Args = std::vector<std::string>;

bool StudioSelect(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    if (!in.Count(1, 1, "studio-select takes an entity node name")) return false;
    Entity* entity = ActionTargets::FindEntity(in[0], error);
    if (!entity) return false;
    if (Background* editing = ActionTargets::EditingBackground()) {
        editing->OnEntitySelected(entity);
    } else {
        MainCanvas* studio = ActionTargets::Studio(error);
        if (!studio || !studio->OnEntitySelected(entity)) return studio != nullptr;
    }
    entity->GetNode()->SetAsLastSibling();
    return true;
}

bool StudioDeselect(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    Background* background = ActionTargets::ShownBackground(error);
    if (!background || !in.None("studio-deselect")) return false;
    background->OnClickedBackground();
    return true;
}

bool StudioTransform(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    float v[5];
    if (!in.Count(6, 6, "studio-transform takes NAME X Y ANGLE SX SY") || !in.ReadFloats(1, v))
        return false;
    Entity* entity = ActionTargets::FindEntity(in[0], error);
    Background* background = ActionTargets::ShownBackground(error);
    if (!entity || !background) return false;
    engine::RectTransform& rect = entity->GetNode()->Rect();
    const bool mirrored = (rect.LocalScale().x < 0) != (v[3] < 0);
    rect.SetAnchoredPosition({v[0], v[1]});
    rect.SetLocalRotation(v[2]);
    rect.SetLocalScale({v[3], v[4]});
    if (mirrored) entity->OnReversed();
    ActionTargets::ReportChange(*background);
    return true;
}

const bool registered = [] {
    DebugActions::Register("studio-select", StudioSelect);
    DebugActions::Register("studio-deselect", StudioDeselect);
    DebugActions::Register("studio-transform", StudioTransform);
    return true;
}();

}  // namespace
