#pragma once

#include <vector>

#include "app/Popup.h"
#include "app/ShellEvents.h"
#include "core/Subscription.h"
#include "engine/scene/WeakHandle.h"

class MissionItem;
class UIButton;

namespace engine {
class LayoutBinder;
class Node;
}  // namespace engine

// The mission list, and the one way mission progress comes in: the shell's progress reports
// reach the first mission of their kind, the etc menu's mission button opens the list, and a
// regained focus pays the mission achieved in another app.
//
// Layout fields (node names): "itemRoot" (the parent of the rows), "closeButton" (a UIButton).
class MissionPopup : public Popup<MissionPopup> {
  public:
    // Name of the row template.
    static constexpr const char* ItemTemplate = "MissionItem";

    const char* TypeName() const override { return "MissionPopup"; }

    engine::Node* itemRoot = nullptr;
    UIButton* closeButton = nullptr;
    // The rows in table order.
    std::vector<engine::WeakHandle<MissionItem>> missionItems;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Popup wake, then listens for progress, the mission button and regained focus.
    void Awake() override;
    // Wires the close button and builds one row per mission.
    void InitializeSelf() override;
    // Refreshes every row.
    void OnOpened() override;

    // The task of kind T (a mission class) was done.
    template <typename T>
    void ReportProgress() {
        ReportProgress(T::KindOf);
    }
    // The task of `kind` was done: only the first mission of that kind in table order hears it.
    void ReportProgress(MissionKind kind);
    // Pays the mission achieved in another app, if any. A mark that names no row or a mission
    // already paid is cleared with a warning and pays nothing.
    void UpdateAchievedMission();

  private:
    Subscription progressSubscription;
    Subscription askedSubscription;
    Subscription focusSubscription;
};
