#pragma once

#include <functional>
#include <memory>

#include "economy/Mission.h"
#include "engine/scene/Component.h"

class MissionData;
class UIButton;

namespace engine {
class LayoutBinder;
class Node;
class Text;
}  // namespace engine

// One row of the mission list: the request, the reward and either the go-to button or the
// completed mark. A row whose ScriptName names no kind has no mission: it is listed without a
// go-to button and no report ever reaches it.
//
// Layout fields (node names): "requestText", "rewardValue" (texts), "complete" (an object),
// "getRewardButton", "gotoButton" (UIButtons).
class MissionItem : public engine::Component {
  public:
    // Runs before a go-to: the list closes.
    using Action = std::function<void()>;

    const char* TypeName() const override { return "MissionItem"; }

    engine::Text* requestText = nullptr;
    engine::Text* rewardValue = nullptr;
    engine::Node* complete = nullptr;
    // Not used: hidden when the row is set up.
    UIButton* getRewardButton = nullptr;
    UIButton* gotoButton = nullptr;
    // The row's table record.
    const MissionData* data = nullptr;
    // Run by the go-to button before the mission's go-to.
    Action beforeGoto;

    // The mission made for the row; null when its ScriptName names no kind.
    Mission* MissionModel() const { return missionModel.get(); }

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Keeps the row, makes its mission and hides the unused button.
    void Initialize(const MissionData& missionData);
    // Shows the texts, then the completed mark or the go-to button.
    void Refresh();

  private:
    std::unique_ptr<Mission> missionModel;
};
