/*
 * Controls the start screen from waking to the change of scene. Configure finds the label and the
 * buttons, Awake loads the saved options and may set the language, and Start fills the label and
 * wires the clicks. The link button opens a store page that depends on the platform, and the start
 * button loads the next scene.
 */
#include "app/StartScene.h"

#include "app/GlobalConfig.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Text.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "persistence/SaveData.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(StartScene)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(StartScene, "",
                      {{"version", Node, true},
                       {"linkButton", Node, true},
                       {"startButton", Node, true}})

void StartScene::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    version = binder.Find<engine::Text>(fields, "version");
    linkButton = binder.Find<UIButton>(fields, "linkButton");
    startButton = binder.Find<UIButton>(fields, "startButton");
}

void StartScene::Awake() {
    Singleton<StartScene>::Awake();
    // The buttons of this screen sound only when the saved options allow it.
    if (SaveData* saveData = SaveData::Instance()) saveData->LoadOptions();
    // Without a config, or when it does not ask for the system language, the current language is
    // left alone.
    if (GlobalConfig* config = GlobalConfig::Instance(); config && config->IsUseSystemLanguage())
        engine::Services::Get().localization.SetLanguage("");
}

void StartScene::Start() {
    if (version) version->SetText(engine::Services::Get().appInfo.Version());
    // The handlers capture a raw `this`, so they may only run while this component exists.
    if (linkButton) linkButton->onPointerClick = [this] { OnClickedLinkButton(); };
    if (startButton) startButton->onPointerClick = [this] { OnClickedStartButton(); };
}

void StartScene::OnClickedLinkButton() {
    engine::Services& services = engine::Services::Get();
    switch (services.appInfo.CurrentPlatform()) {
        case engine::AppInfo::Platform::Android:
            services.desktop.OpenUrl(CompanionAndroidStoreUrl);
            break;
        case engine::AppInfo::Platform::Ios:
            services.desktop.OpenUrl(CompanionIosStoreUrl);
            break;
        default:
            break;
    }
}

void StartScene::OnClickedStartButton() {
    engine::World::Instance().LoadScene(NextSceneName);
}
