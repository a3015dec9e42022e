// Debug actions for automation scripts that choose and fill backgrounds where taps on the
// catalogue and the slot lists are not possible:
//   "background-edit [SLOT]"            background editing mode with a new background, or with
//                                       the saved background of that slot
//   "background-add TYPEID [HEX]"       adds a background item to the background shown (the
//                                       editing one while editing, else the studio's) where the
//                                       catalogue places it: letters in a palette colour, other
//                                       items white unless a colour is given
//   "background-picture TYPEID"         shows that background picture, as its catalogue item does
//   "background-save"                   the edit menu's save of the editing background
//   "studio-set-background SLOT"        shows a saved background as the studio (0: a new one)

#include <string>
#include <vector>

#include "app/MainScene.h"
#include "automation/ActionTargets.h"
#include "automation/DebugActions.h"
#include "automation/ScriptArgs.h"
#include "character/ColorPreset.h"
#include "data/BackgroundData.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "persistence/SaveData.h"
#include "scene/Background.h"
#include "scene/Entity.h"
#include "scene/MainCanvas.h"

namespace {

using Args = std::vector<std::string>;

bool BackgroundEdit(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    MainScene* scene = ActionTargets::Scene(error);
    int32_t slotId = 0;
    if (!scene || !in.Count(0, 1, "background-edit takes an optional slot id") ||
        (in.Has(0) && !in.ReadId(0, slotId)))
        return false;
    if (slotId == 0) {
        scene->EditBackground(0, nullptr);
        return true;
    }
    const auto record = SaveData::Instance()->GetBackgroundSaveData(slotId);
    if (!record) return in.Fail("no background in slot " + in[0]);
    scene->EditBackground(slotId, &*record);
    return true;
}

bool BackgroundAdd(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    int32_t typeId = 0;
    if (!in.Count(1, 2, "background-add takes a background item id and an optional colour") ||
        !in.ReadId(0, typeId))
        return false;
    const BackgroundData* record = BackgroundData::Find(typeId);
    if (!record || record->BackgroundType == BackgroundType::BackgroundImage)
        return in.Fail("no placeable background item " + in[0]);
    engine::Color color{1, 1, 1, 1};
    if (record->BackgroundType == BackgroundType::Alphabet)
        color = ColorPreset::UniColorPalette[engine::Random::Range(
            0, static_cast<int>(ColorPreset::UniColorPalette.size()))];
    if (in.Has(1) && !in.ReadColor(1, color)) return false;
    Background* background = ActionTargets::ShownBackground(error);
    if (!background) return false;
    const bool isTextBox = record->BackgroundType == BackgroundType::TextBox;
    Entity* entity =
        isTextBox ? background->AddTextBox(*record, color) : background->AddObject(*record, color);
    if (!entity) return in.Fail("item " + in[0] + " could not be added");
    const float offset = static_cast<float>(background->LastPlacedItemOffset);
    entity->GetNode()->Rect().SetAnchoredPosition({offset, isTextBox ? 0.0f : offset});
    ActionTargets::ReportChange(*background);
    return true;
}

bool BackgroundPicture(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    int32_t typeId = 0;
    if (!in.Count(1, 1, "background-picture takes a background picture id") ||
        !in.ReadId(0, typeId))
        return false;
    const BackgroundData* record = BackgroundData::Find(typeId);
    if (!record || record->BackgroundType != BackgroundType::BackgroundImage)
        return in.Fail("no background picture " + in[0]);
    Background* background = ActionTargets::ShownBackground(error);
    if (!background) return false;
    background->SetBackgroundImage(*record);
    ActionTargets::ReportChange(*background);
    return true;
}

bool BackgroundSave(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    MainScene* scene = ActionTargets::Scene(error);
    if (!scene) return false;
    if (in.Size() != 0 || !ActionTargets::EditingBackground())
        return in.Fail("background-save takes no arguments and needs background editing mode");
    scene->SaveBackground();
    return true;
}

bool StudioSetBackground(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    MainCanvas* studio = ActionTargets::Studio(error);
    int32_t slotId = 0;
    if (!studio || !in.Count(1, 1, "studio-set-background takes a slot id") ||
        !in.ReadId(0, slotId))
        return false;
    if (slotId == 0) {
        studio->SetBackground(nullptr);
        return true;
    }
    const auto record = SaveData::Instance()->GetBackgroundSaveData(slotId);
    if (!record) return in.Fail("no background in slot " + in[0]);
    studio->SetBackground(&*record);
    return true;
}

const bool registered = [] {
    DebugActions::Register("background-edit", BackgroundEdit);
    DebugActions::Register("background-add", BackgroundAdd);
    DebugActions::Register("background-picture", BackgroundPicture);
    DebugActions::Register("background-save", BackgroundSave);
    DebugActions::Register("studio-set-background", StudioSetBackground);
    return true;
}();

}  // namespace
