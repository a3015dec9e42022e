/*
 * Shows one table row of missions and owns the mission object behind it. Configure resolves the
 * layout nodes, Initialize ties the row to its record and mission, and Refresh then redraws it
 * from the save data, so Initialize has to come before Refresh. A tap on the go-to button runs
 * beforeGoto and then the mission's OnGoto.
 */
#include "economy/MissionItem.h"

#include <string>

#include "data/MissionData.h"
#include "economy/MissionRegistry.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/services/Services.h"
#include "persistence/SaveData.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(MissionItem)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(MissionItem, "",
                      {{"requestText", Node, true},
                       {"rewardValue", Node, true},
                       {"complete", Node, true},
                       {"getRewardButton", Node, true},
                       {"gotoButton", Node, true}})

void MissionItem::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    requestText = binder.Find<engine::Text>(fields, "requestText");
    rewardValue = binder.Find<engine::Text>(fields, "rewardValue");
    complete = binder.FindNode(fields, "complete");
    getRewardButton = binder.Find<UIButton>(fields, "getRewardButton");
    gotoButton = binder.Find<UIButton>(fields, "gotoButton");
}

void MissionItem::Initialize(const MissionData& missionData) {
    data = &missionData;
    // Null for an unknown name; the row stays in the list, and the null later keeps its go-to
    // button hidden.
    missionModel = MissionRegistry::Create(missionData.ScriptName);
    if (missionModel)
        missionModel->Initialize(missionData);
    else
        engine::Log::Warning("Mission " + std::to_string(missionData.TypeId) + ": ScriptName \"" +
                             missionData.ScriptName +
                             "\" names no mission kind; listed without a go-to");
    if (getRewardButton) getRewardButton->GetNode()->SetActive(false);
}

// Can run repeatedly; before Initialize it does nothing, because the record is still null.
void MissionItem::Refresh() {
    if (!data) return;
    if (requestText)
        requestText->SetText(engine::Services::Get().localization.GetPhrase(data->TextLocaleKey));
    if (rewardValue) rewardValue->SetText(std::to_string(data->Reward));
    const SaveData* saveData = SaveData::Instance();
    // Without save data the mission counts as not completed, so the go-to button is offered.
    const bool completed = saveData && saveData->CompletedMissions.Contains(data->TypeId);
    if (complete) complete->SetActive(completed);
    if (!gotoButton) return;
    gotoButton->GetNode()->SetActive(!completed && missionModel);
    // Assigned, not added, so repeated refreshes leave a single handler. It reads beforeGoto at
    // the tap, so the owner may set that after a refresh.
    gotoButton->onPointerClick = [this] {
        if (beforeGoto) beforeGoto();
        if (missionModel) missionModel->OnGoto();
    };
}
