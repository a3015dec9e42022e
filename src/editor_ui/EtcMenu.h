#pragma once

#include "engine/scene/Component.h"

class ColorTintButton;

namespace engine {
class LayoutBinder;
}

// The small menu beside the main menu: cookies for an advertisement, and the missions.
//
// Layout fields (node names): "getCookieButton", "missionButton" (ColorTintButtons).
class EtcMenu : public engine::Component {
  public:
    // Phrase of the advertisement offer.
    static constexpr const char* ConfirmCookieAdsKey = "Text/ConfirmCookieAds";

    const char* TypeName() const override { return "EtcMenu"; }

    ColorTintButton* getCookieButton = nullptr;
    ColorTintButton* missionButton = nullptr;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Wires both buttons.
    void Awake() override;

    // Offers cookies for watching an advertisement.
    void OnClickedGetCookieButton();
    // Opens the missions.
    void OnClickedMissionButton();
};
