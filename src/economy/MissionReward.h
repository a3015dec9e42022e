#pragma once

#include <cstdint>
#include <string_view>

#include "app/Popup.h"

class UIButton;

namespace engine {
class LayoutBinder;
class Text;
}  // namespace engine

// Announces a completed mission: its request and the cookies it paid.
//
// Layout fields (node names): "requestText", "rewardText" (texts), "closeButton" (a UIButton).
class MissionReward : public Popup<MissionReward> {
  public:
    const char* TypeName() const override { return "MissionReward"; }

    engine::Text* requestText = nullptr;
    engine::Text* rewardText = nullptr;
    UIButton* closeButton = nullptr;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Wires the close button.
    void InitializeSelf() override;

    using Popup<MissionReward>::Open;
    // Shows the phrase of `localeKey` and `rewardValue` in decimal.
    void Open(std::string_view localeKey, int32_t rewardValue);
};
