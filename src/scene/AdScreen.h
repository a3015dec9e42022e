#pragma once

#include <string_view>

#include "app/Popup.h"
#include "engine/services/AdNetworks.h"

class UIButton;

namespace engine {
class Text;
}

// The screen the simulated advertising networks show their rewarded advertisements on: the
// advertisement with a countdown of five seconds. When the countdown ends the advertisement
// counts as watched and the screen closes; closing it earlier (its close button or the back key)
// dismisses it without a reward. It offers itself to the networks when it wakes.
//
// Layout fields (node names): "countdown", "networkText" (texts), "closeButton" (a UIButton).
class AdScreen : public Popup<AdScreen> {
  public:
    // Seconds an advertisement runs before its reward.
    static constexpr float CountdownSeconds = 5;

    const char* TypeName() const override { return "AdScreen"; }

    // The seconds left, as a whole number.
    engine::Text* countdown = nullptr;
    // Which network's advertisement this is.
    engine::Text* networkText = nullptr;
    // Closes the advertisement early.
    UIButton* closeButton = nullptr;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Wires the close button and offers the screen to the networks.
    void InitializeSelf() override;
    // Takes the screen back from the networks.
    void OnDestroy() override;
    // Counts down while shown.
    void Update() override;

    // Shows an advertisement of `network`; `finished` hears how it ended.
    void Present(std::string_view network, engine::AdNetworks::Finished finished);
    // The seconds left of the advertisement being shown.
    float RemainingSeconds() const { return remaining; }

    // The base bookkeeping; a closing before the end dismisses the advertisement.
    void OnClosed() override;

  private:
    // Shows the seconds left.
    void ShowRemaining();
    // Tells the network how the advertisement ended, once.
    void Finish(bool earned);

    engine::AdNetworks::Finished finished;
    float remaining = 0;
};
