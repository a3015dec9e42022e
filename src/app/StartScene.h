#pragma once

#include "core/Singleton.h"

class UIButton;

namespace engine {
class LayoutBinder;
class Text;
}  // namespace engine

// The start screen's controller: shows the app's version and wires the link and start buttons.
//
// Layout fields (node names): "version" (a text), "linkButton" and "startButton" (buttons).
class StartScene : public Singleton<StartScene> {
  public:
    const char* TypeName() const override { return "StartScene"; }

    // The store pages of the companion app (settings).
    static constexpr const char* CompanionAndroidStoreUrl =
        "market://details?id=org.mimbrel.companion";
    static constexpr const char* CompanionIosStoreUrl =
        "itms-apps://itunes.apple.com/app/id1000000001";
    // The scene the start button loads.
    static constexpr const char* NextSceneName = "Loading";

    // The label that shows the app's version, and the two buttons.
    engine::Text* version = nullptr;
    UIButton* linkButton = nullptr;
    UIButton* startButton = nullptr;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Singleton wake, the saved options, then the device language.
    void Awake() override;
    // Shows the version and wires the buttons.
    void Start() override;

    // Opens the companion app's store page on Android and iOS; nothing elsewhere.
    void OnClickedLinkButton();
    // Loads the loading screen, which replaces the start screen.
    void OnClickedStartButton();
};
