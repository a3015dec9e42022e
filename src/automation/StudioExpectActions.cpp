// Debug actions for automation scripts that check the background shown (the editing one while
// editing, else the studio's):
//   "studio-expect-order NAME..."       fails unless the background shown holds exactly these
//                                       entity nodes in this order (placed characters after "|")
//   "studio-expect-entity NAME X Y ANGLE SX SY [HEX]"  fails unless the entity sits there (and
//                                       has that own colour)
//   "studio-expect-picture TYPEID"      fails unless the background shown shows that picture
//   "studio-expect-selected NAME|none"  fails unless that entity node is the one selected on the
//                                       background shown (dimmed, its menu shown), or nothing is
//   "studio-expect-text-color NAME HEX" fails unless every text inside the entity shows that
//                                       colour

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "automation/ActionTargets.h"
#include "automation/DebugActions.h"
#include "automation/ScriptArgs.h"
#include "engine/render/Canvas.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "scene/Background.h"
#include "scene/Entity.h"
#include "scene/MainCanvas.h"
#include "scene/SelectedObjectMenu.h"

namespace {

using Args = std::vector<std::string>;

// How far a saved position, angle or scale may lie from the expected one.
constexpr float TransformTolerance = 1e-3f;

// "RRGGBBAA" of a colour, for failure messages.
std::string RgbaHex(const engine::Color& color) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", color.ToRgba32());
    return text;
}

bool StudioExpectOrder(const Args& args, std::string& error) {
    Background* background = ActionTargets::ShownBackground(error);
    if (!background) return false;
    std::string shown;
    for (Entity* entity : background->Entities()) shown += entity->GetNode()->Name() + " ";
    shown += "|";
    if (!ActionTargets::EditingBackground())
        if (MainCanvas* studio = ActionTargets::Studio(error))
            for (Entity* entity : studio->PlacedCharacters())
                shown += " " + entity->GetNode()->Name();
    std::string expected;
    bool placed = false;
    for (const std::string& name : args) {
        if (name == "|") {
            expected += "|";
            placed = true;
        } else {
            expected += placed ? " " + name : name + " ";
        }
    }
    if (!placed) expected += "|";
    if (shown == expected) return true;
    error = "entities are '" + shown + "', expected '" + expected + "'";
    return false;
}

bool StudioExpectEntity(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    float v[5];
    engine::Color color;
    if (!in.Count(6, 7, "studio-expect-entity takes NAME X Y ANGLE SX SY [HEX]") ||
        !in.ReadFloats(1, v) || (in.Has(6) && !in.ReadColor(6, color)))
        return false;
    Entity* entity = ActionTargets::FindEntity(in[0], error);
    if (!entity) return false;
    const SaveDataEntity saved = entity->Save();
    const float got[5] = {saved.positionX, saved.positionY, saved.rotateAngle, saved.scaleX,
                          saved.scaleY};
    for (int i = 0; i < 5; ++i)
        if (std::fabs(got[i] - v[i]) > TransformTolerance)
            return in.Fail(in[0] + " is at " + std::to_string(got[0]) + " " +
                           std::to_string(got[1]) + " " + std::to_string(got[2]) + " " +
                           std::to_string(got[3]) + " " + std::to_string(got[4]));
    if (in.Has(6) && entity->OriginalColor().ToRgba32() != color.ToRgba32())
        return in.Fail(in[0] + " has the colour " + RgbaHex(entity->OriginalColor()));
    return true;
}

bool StudioExpectTextColor(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    engine::Color color;
    if (!in.Count(2, 2, "studio-expect-text-color takes NAME HEX") || !in.ReadColor(1, color))
        return false;
    Entity* entity = ActionTargets::FindEntity(in[0], error);
    if (!entity) return false;
    const auto texts = entity->GetNode()->GetComponentsInChildren<engine::Text>(true);
    if (texts.empty()) return in.Fail(in[0] + " holds no text");
    for (const engine::Text* text : texts)
        if (text->GetColor().ToRgba32() != color.ToRgba32())
            return in.Fail("a text of " + in[0] + " is " + RgbaHex(text->GetColor()));
    return true;
}

bool StudioExpectSelected(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    if (!in.Count(1, 1, "studio-expect-selected takes an entity node name or none")) return false;
    Background* background = ActionTargets::ShownBackground(error);
    if (!background) return false;
    const Entity* selected = background->LastSelectedEntity();
    const SelectedObjectMenu* menu = background->Menu();
    const Entity* shown = menu ? menu->GetEntity() : nullptr;
    const std::string name = selected ? selected->GetNode()->Name() : "none";
    if (name != in[0]) return in.Fail("the selected entity is " + name + ", not " + in[0]);
    if (selected && (shown != selected || !selected->IsSelected() || !menu->GetCanvas()->Enabled()))
        return in.Fail(name + " is selected but not dimmed with its menu shown");
    return true;
}

bool StudioExpectPicture(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    Background* background = ActionTargets::ShownBackground(error);
    int32_t typeId = 0;
    if (!background || !in.Count(1, 1, "studio-expect-picture takes a background picture id") ||
        !in.ReadId(0, typeId))
        return false;
    if (background->BackgroundImageId == typeId) return true;
    return in.Fail("the background shows picture " + std::to_string(background->BackgroundImageId));
}

const bool registered = [] {
    DebugActions::Register("studio-expect-order", StudioExpectOrder);
    DebugActions::Register("studio-expect-entity", StudioExpectEntity);
    DebugActions::Register("studio-expect-picture", StudioExpectPicture);
    DebugActions::Register("studio-expect-selected", StudioExpectSelected);
    DebugActions::Register("studio-expect-text-color", StudioExpectTextColor);
    return true;
}();

}  // namespace
