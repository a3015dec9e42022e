/*
 * Turns the two buttons of the small side menu into shell events. Both handlers report the press
 * to the tutorial first; the missions button then publishes its event directly, while the cookie
 * button publishes only after a yes in a message box.
 */
#include "editor_ui/EtcMenu.h"

#include "app/MainScene.h"
#include "app/MessageBoxYesNo.h"
#include "app/ShellEvents.h"
#include "editor_ui/Tutorial.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/services/Services.h"
#include "platform/ColorTintButton.h"

MIMBREL_REGISTER_COMPONENT(EtcMenu)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(EtcMenu, "", {{"getCookieButton", Node}, {"missionButton", Node}})

void EtcMenu::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    getCookieButton = binder.Find<ColorTintButton>(fields, "getCookieButton");
    missionButton = binder.Find<ColorTintButton>(fields, "missionButton");
}

void EtcMenu::Awake() {
    if (getCookieButton) getCookieButton->onPointerClick = [this] { OnClickedGetCookieButton(); };
    if (missionButton) missionButton->onPointerClick = [this] { OnClickedMissionButton(); };
}

void EtcMenu::OnClickedGetCookieButton() {
    // Reported before the box is looked up, so the tutorial hears of the press even when no box
    // can open.
    Tutorial::NotifyButtonPressed();
    MainScene* mainScene = MainScene::Instance();
    MessageBoxYesNo* box = mainScene ? mainScene->GetPopup<MessageBoxYesNo>() : nullptr;
    if (!box) return;
    // The event carries an action to run after the reward. Item passes a purchase retry there;
    // this offer has nothing to resume and passes null.
    box->Open(
        engine::Services::Get().localization.GetPhrase(ConfirmCookieAdsKey),
        [] { ShellEvents::CookieAdAsked.Publish(nullptr); }, nullptr);
}

void EtcMenu::OnClickedMissionButton() {
    Tutorial::NotifyButtonPressed();
    ShellEvents::MissionsAsked.Publish({});
}
