// Debug actions for automation scripts that change saved values as the game itself would:
//   "set-cookie N"              sets the cookie balance, as a reward or purchase would
//   "set-clover N"              sets the clover balance
//   "set-star-ticket N"         sets the star-ticket balance
//   "set-sound-option 0|1"      sets the saved "sound" option, as the options popup would

#include <string>
#include <vector>

#include "automation/DebugActions.h"
#include "automation/ScriptArgs.h"
#include "persistence/SaveData.h"

namespace {

using Args = std::vector<std::string>;

// The save data, or null with the reason in `error`.
SaveData* Saved(std::string& error) {
    SaveData* saveData = SaveData::Instance();
    if (!saveData) error = "no save data while the app quits";
    return saveData;
}

// An action that sets one currency of the save data to the action's integer.
DebugActions::Action SetCurrency(const char* name, StoredInt SaveData::*currency) {
    return [name, currency](const Args& args, std::string& error) {
        ScriptArgs in(args, error);
        int32_t value = 0;
        if (!in.Count(1, 1, std::string(name) + " takes one integer") || !in.ReadInt(0, value))
            return false;
        SaveData* saveData = Saved(error);
        if (!saveData) return false;
        (saveData->*currency).SetValue(value);
        return true;
    };
}

bool SetSoundOption(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    bool sound = false;
    if (!in.Count(1, 1, "set-sound-option takes 0 or 1") || !in.ReadSwitch(0, sound)) return false;
    SaveData* saveData = Saved(error);
    if (!saveData) return false;
    saveData->option.sound = sound;
    saveData->SaveOptions();
    return true;
}

const bool registered = [] {
    DebugActions::Register("set-cookie", SetCurrency("set-cookie", &SaveData::Cookie));
    DebugActions::Register("set-clover", SetCurrency("set-clover", &SaveData::Clover));
    DebugActions::Register("set-star-ticket",
                           SetCurrency("set-star-ticket", &SaveData::StarTicket));
    DebugActions::Register("set-sound-option", SetSoundOption);
    return true;
}();

}  // namespace
