/*
 * Builds the mission rows from the table and routes shell events to the missions behind them.
 * Awake subscribes to the events, InitializeSelf creates the rows, and each opening refreshes them
 * from the save data. Progress reports and achieved marks both end at the first row whose mission
 * has the wanted kind. The rows are held by weak handles, so each loop checks a handle before
 * using it.
 */
#include "economy/MissionPopup.h"

#include <string>

#include "data/AssetLoader.h"
#include "data/MissionData.h"
#include "economy/MissionItem.h"
#include "economy/MissionRegistry.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Node.h"
#include "persistence/SaveBatch.h"
#include "persistence/SaveData.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(MissionPopup)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(MissionPopup, "", {{"itemRoot", Node, true}, {"closeButton", Node, true}})

void MissionPopup::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    itemRoot = binder.FindNode(fields, "itemRoot");
    closeButton = binder.Find<UIButton>(fields, "closeButton");
}

void MissionPopup::Awake() {
    Popup<MissionPopup>::Awake();
    // The subscriptions are kept in members because their callbacks capture this popup.
    progressSubscription = ShellEvents::MissionProgress.Subscribe(
        [this](const MissionKind& kind) { ReportProgress(kind); });
    askedSubscription = ShellEvents::MissionsAsked.Subscribe([this](const Signal&) { Open(); });
    focusSubscription =
        ShellEvents::FocusRegained.Subscribe([this](const Signal&) { UpdateAchievedMission(); });
}

// Without the row template the list stays empty, though the close button is already wired by then.
void MissionPopup::InitializeSelf() {
    if (closeButton) closeButton->onPointerClick = [this] { Close(); };
    const nlohmann::json* layout = AssetLoader::GetUI(ItemTemplate);
    if (!layout) {
        engine::Log::Warning("MissionPopup: no mission row template");
        return;
    }
    for (int i = 0; i < MissionData::Size(); ++i) {
        const MissionData& row = *MissionData::At(i);
        // Rows go under itemRoot, or straight under the popup's own node when the layout gave
        // none.
        engine::Node* node = engine::LayoutLoader::Instantiate(
            *layout, itemRoot ? itemRoot : GetNode(), ItemTemplate);
        // The type id keeps node names apart: type id 7 gives "MissionItem_7".
        if (node) node->SetName(std::string(ItemTemplate) + "_" + std::to_string(row.TypeId));
        MissionItem* item = node ? node->GetComponent<MissionItem>() : nullptr;
        if (!item) continue;
        item->Initialize(row);
        // Closes the list before the mission takes the user elsewhere.
        item->beforeGoto = [this] { Close(); };
        missionItems.emplace_back(item);
    }
}

// Rows are redrawn at each opening, so a mission completed since the last one shows its mark.
void MissionPopup::OnOpened() {
    Popup<MissionPopup>::OnOpened();
    for (const auto& handle : missionItems)
        if (MissionItem* item = handle.Get()) item->Refresh();
}

void MissionPopup::ReportProgress(MissionKind kind) {
    for (const auto& handle : missionItems) {
        const MissionItem* item = handle.Get();
        Mission* mission = item ? item->MissionModel() : nullptr;
        // Rows without a mission are passed over, and the search ends at the first match.
        if (!mission || mission->Kind() != kind) continue;
        mission->ReportProgress();
        return;
    }
}

void MissionPopup::UpdateAchievedMission() {
    SaveData* saveData = SaveData::Instance();
    // A mark of 0 means that no mission is waiting to be paid.
    if (!saveData || saveData->AchievedMission == 0) return;
    // Copied so that the warning can still name the mission after the mark is reset.
    const int32_t achieved = saveData->AchievedMission;
    auto clear = [saveData, achieved](const std::string& why) {
        engine::Log::Warning("Missions: achieved mission " + std::to_string(achieved) + " " + why +
                             "; mark cleared, nothing paid");
        saveData->MissionAchieved(0);
    };
    const MissionData* row = MissionData::Find(achieved);
    if (!row) return clear("has no mission row");
    // The mark is turned into a kind because payment goes to the first row of that kind, which may
    // be a different row from the marked one.
    const std::optional<MissionKind> kind = MissionRegistry::KindOf(row->ScriptName);
    if (!kind) return clear("names no mission kind");
    for (const auto& handle : missionItems) {
        const MissionItem* item = handle.Get();
        Mission* mission = item ? item->MissionModel() : nullptr;
        if (!mission || mission->Kind() != *kind) continue;
        // Both ids are checked since they can differ: with mark 12 and rows 5 and 12 of one kind,
        // row 5 would be paid, so either completion stops it.
        if (saveData->CompletedMissions.Contains(achieved) ||
            saveData->CompletedMissions.Contains(mission->data->TypeId))
            return clear("is already paid");
        // Lives until the return, so resetting the mark and paying the reward fall within one
        // batch.
        SaveBatch operation;
        saveData->MissionAchieved(0);
        mission->MissionCompleted();
        return;
    }
    // Reached when no listed row has a mission of the marked kind.
    clear("has no row in the list");
}
