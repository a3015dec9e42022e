// Debug actions for automation scripts about missions:
//   "missions-complete-all"     records every mission of the table as completed, unpaid, as a
//                               save that has done them all would hold (scripts about other
//                               screens then see no mission reward popping up)

#include <string>
#include <vector>

#include "automation/DebugActions.h"
#include "automation/ScriptArgs.h"
#include "data/MissionData.h"
#include "persistence/SaveBatch.h"
#include "persistence/SaveData.h"

namespace {

using Args = std::vector<std::string>;

bool CompleteAllMissions(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    if (!in.Count(0, 0, "missions-complete-all takes no argument")) return false;
    SaveData* saveData = SaveData::Instance();
    if (!saveData) {
        error = "no save data while the app quits";
        return false;
    }
    SaveBatch operation;
    for (int i = 0; i < MissionData::Size(); ++i)
        saveData->MissionCompleted(MissionData::At(i)->TypeId, 0);
    return true;
}

const bool registered = [] {
    DebugActions::Register("missions-complete-all", CompleteAllMissions);
    return true;
}();

}  // namespace
