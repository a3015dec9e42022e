// Debug actions for automation scripts that check undo and redo against what was there before:
//   "edit-remember NAME"           remembers what is being edited: the editing character's figure
//                                  (its record but the slot, name and memo, which a save sets) in
//                                  the character editor, the editing background's record in
//                                  the scene editor, else what the studio has stored (the slot it
//                                  shows, that slot's record and the placed characters)
//   "edit-expect-remembered NAME"  fails unless that is exactly as remembered under NAME

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "automation/ActionTargets.h"
#include "automation/DebugActions.h"
#include "automation/ScriptArgs.h"
#include "character/Character.h"
#include "engine/scene/Node.h"
#include "persistence/SaveData.h"
#include "scene/Background.h"

namespace {

using Args = std::vector<std::string>;

// Remembered records by name, as JSON text.
std::map<std::string, std::string>& Remembered() {
    static std::map<std::string, std::string> remembered;
    return remembered;
}

// The JSON text of what is being edited now, or none with the reason in `error`.
std::optional<std::string> EditedNow(std::string& error) {
    if (!ActionTargets::Scene(error)) return std::nullopt;
    Character* character = ActionTargets::EditingCharacter(error);
    if (character && character->GetNode()->ActiveInHierarchy()) {
        nlohmann::ordered_json figure = character->GetSaveData().ToJson();
        for (const char* field : {"slotId", "name", "description"}) figure.erase(field);
        return figure.dump();
    }
    error.clear();
    if (Background* editing = ActionTargets::EditingBackground())
        return editing->GetSaveData().ToJson().dump();
    const SaveData* saveData = SaveData::Instance();
    nlohmann::ordered_json studio;
    const int32_t slotId = saveData->mainStudio.selectedBackgroundSlotId;
    studio["selectedBackgroundSlotId"] = slotId;
    const std::optional<SaveDataBackground> shown = saveData->GetBackgroundSaveData(slotId);
    studio["background"] = shown ? shown->ToJson() : nlohmann::ordered_json();
    studio["placed"] = nlohmann::ordered_json::array();
    for (const SaveDataEntity& entity : saveData->mainStudio.entities)
        studio["placed"].push_back(entity.ToJson());
    return studio.dump();
}

bool Remember(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    if (!in.Count(1, 1, "edit-remember takes a name")) return false;
    const std::optional<std::string> now = EditedNow(error);
    if (!now) return false;
    Remembered()[in[0]] = *now;
    return true;
}

bool ExpectRemembered(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    if (!in.Count(1, 1, "edit-expect-remembered takes a name")) return false;
    auto it = Remembered().find(in[0]);
    if (it == Remembered().end()) return in.Fail("nothing was remembered as " + in[0]);
    const std::optional<std::string> now = EditedNow(error);
    if (!now) return false;
    if (*now != it->second) return in.Fail("is " + *now + ", not as remembered: " + it->second);
    return true;
}

const bool registered = [] {
    DebugActions::Register("edit-remember", Remember);
    DebugActions::Register("edit-expect-remembered", ExpectRemembered);
    return true;
}();

}  // namespace
