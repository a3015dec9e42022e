/*
 * Passes a mission's progress to the save data and, for missions inside the application, completes
 * them at once and shows the reward.
 */
#include "economy/Mission.h"

#include "data/MissionData.h"
#include "economy/MissionReward.h"
#include "persistence/SaveData.h"

void Mission::ReportProgress() {
    SaveData* saveData = SaveData::Instance();
    if (!data || !saveData || saveData->CompletedMissions.Contains(data->TypeId)) return;
    if (data->IsInApplication)
        MissionCompleted();
    else
        saveData->MissionAchieved(data->TypeId);
}

void Mission::MissionCompleted() {
    SaveData* saveData = SaveData::Instance();
    if (!data || !saveData) return;
    // Completion is recorded first, so it does not depend on a reward popup being present.
    saveData->MissionCompleted(data->TypeId, data->Reward);
    if (MissionReward* reward = MissionReward::Instance())
        reward->Open(data->TextLocaleKey, data->Reward);
}
