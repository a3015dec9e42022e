/*
 * Connects the options window to the rest of the app. Shell events and button clicks come in, and
 * calls to the platform services, the main music, the cloud save and the saved options record go
 * out. Awake subscribes to the events and OnDestroy ends those subscriptions, while InitializeSelf
 * hangs the click and toggle actions on the widgets. The saved record is the source for what the
 * toggles show: OnOpened reads it back, and each toggle action writes it.
 */
#include "options/Option.h"

#include "app/MainScene.h"
#include "app/ShellEvents.h"
#include "cloud/CloudSave.h"
#include "engine/audio/AudioSource.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/services/Services.h"
#include "options/Credit.h"
#include "persistence/SaveData.h"
#include "pictures/HashTagButton.h"
#include "platform/ToggleButton.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(Option)

namespace {

// The main music, when the main scene has one.
engine::AudioSource* MainMusic() {
    MainScene* mainScene = MainScene::Instance();
    // Null both without a main scene and for a scene whose music is unset, so callers need a
    // single test.
    return mainScene ? mainScene->bgmMain : nullptr;
}

// Sets a saved option and writes the options record.
void SaveOption(bool SaveDataOption::*field, bool value) {
    // The member pointer lets push and sound share this one path. Without a SaveData instance the
    // choice takes effect but is not stored.
    SaveData* saveData = SaveData::HasInstance() ? SaveData::Instance() : nullptr;
    if (!saveData) return;
    saveData->option.*field = value;
    saveData->SaveOptions();
}

// Shows a toggle on or off without running its actions.
void ShowToggle(ToggleButton* toggle, bool on) {
    // These calls go to the toggle itself, not to the onEnabled and onDisabled callbacks that
    // InitializeSelf sets. Running those callbacks while merely showing a state would write the
    // record and touch the music or the push registration.
    if (!toggle) return;
    if (on)
        toggle->OnEnabled();
    else
        toggle->OnDisabled();
}

}  // namespace

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(Option, "",
                      {{"hashTagButton", Node, true},
                       {"pushButton", Node, true},
                       {"soundButton", Node, true},
                       {"closeButton", Node, true},
                       {"creditButton", Node, true},
                       {"evaluationButton", Node, true},
                       {"exitButton", Node, true},
                       {"termsButton", Node, true},
                       {"loadButton", Node, true},
                       {"saveButton", Node, true}})

void Option::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    hashTagButton = binder.Find<HashTagButton>(fields, "hashTagButton");
    pushButton = binder.Find<ToggleButton>(fields, "pushButton");
    soundButton = binder.Find<ToggleButton>(fields, "soundButton");
    closeButton = binder.Find<UIButton>(fields, "closeButton");
    creditButton = binder.Find<UIButton>(fields, "creditButton");
    evaluationButton = binder.Find<UIButton>(fields, "evaluationButton");
    exitButton = binder.Find<UIButton>(fields, "exitButton");
    termsButton = binder.Find<UIButton>(fields, "termsButton");
    loadButton = binder.Find<UIButton>(fields, "loadButton");
    saveButton = binder.Find<UIButton>(fields, "saveButton");
}

void Option::Awake() {
    Popup<Option>::Awake();
    // The handlers capture this, so each subscription is kept in a member and must end before the
    // object does; OnDestroy sees to that.
    optionsAskedSubscription =
        ShellEvents::OptionsAsked.Subscribe([this](const Signal&) { Open(); });
    // Every mode other than Studio counts as editing. The flag only takes effect at the next
    // OnOpened, which sets the cloud buttons from it.
    modeSubscription = ShellEvents::ModeChanged.Subscribe(
        [this](const SceneMode& mode) { editing = mode != SceneMode::Studio; });
    storeReviewAskedSubscription = ShellEvents::StoreReviewAsked.Subscribe([this](const Signal&) {
        // The window opens first, so the user finds the options there on coming back from the
        // store.
        Open();
        GotoMarket();
    });
    officialPageAskedSubscription = ShellEvents::OfficialPageAsked.Subscribe([this](const Signal&) {
        Open();
        if (hashTagButton) hashTagButton->GotoTwitter();
    });
}

void Option::OnDestroy() {
    // A subscription left alive here would call into a destroyed window at the next event. The
    // order among the four does not matter, as each stands alone.
    modeSubscription.Dispose();
    optionsAskedSubscription.Dispose();
    storeReviewAskedSubscription.Dispose();
    officialPageAskedSubscription.Dispose();
}

void Option::InitializeSelf() {
    if (closeButton) closeButton->onPointerClick = [this] { Close(); };
    if (creditButton) creditButton->onPointerClick = [this] { OnClickCredit(); };
    if (evaluationButton) evaluationButton->onPointerClick = [this] { OnClickEvaluation(); };
    if (exitButton) exitButton->onPointerClick = [this] { OnClickExit(); };
    if (termsButton) termsButton->onPointerClick = [this] { OnClickTerms(); };
    if (loadButton) loadButton->onPointerClick = [this] { OnClickLoad(); };
    if (saveButton) saveButton->onPointerClick = [this] { OnClickSave(); };
    // A toggle has two actions, one for each direction, so each handler knows the new value and
    // need not ask the toggle for its state.
    if (pushButton) {
        pushButton->onDisabled = [this] { OnDisablePush(); };
        pushButton->onEnabled = [this] { OnEnablePush(); };
    }
    if (soundButton) {
        soundButton->onDisabled = [this] { OnDisableSound(); };
        soundButton->onEnabled = [this] { OnEnableSound(); };
    }
}

void Option::OnOpened() {
    Popup<Option>::OnOpened();
    // Runs on each opening, so changes made to the record elsewhere show up here. Without a
    // SaveData instance the toggles keep their present look.
    if (SaveData* saveData = SaveData::HasInstance() ? SaveData::Instance() : nullptr) {
        ShowToggle(pushButton, saveData->option.push);
        ShowToggle(soundButton, saveData->option.sound);
    }
    if (loadButton) loadButton->GetNode()->SetActive(!editing);
    if (saveButton) saveButton->GetNode()->SetActive(!editing);
    if (hashTagButton) hashTagButton->Initialize();
    // The language is asked for on each opening, so a change of language shows the next time the
    // window opens.
    if (termsButton)
        termsButton->GetNode()->SetActive(engine::Services::Get().localization.CurrentLanguage() ==
                                          TermsLanguage);
}

void Option::GotoMarket() {
    engine::Services& services = engine::Services::Get();
    switch (services.appInfo.CurrentPlatform()) {
        case engine::AppInfo::Platform::Android:
            services.desktop.OpenUrl(AndroidStoreUrl);
            break;
        case engine::AppInfo::Platform::Ios:
            services.desktop.OpenUrl(IosStoreUrl);
            break;
        // Other platforms have no store page to open, yet the mission progress below is still
        // published for them.
        default:
            break;
    }
    // Published once the page has been asked for; nothing here checks that a review was written.
    ShellEvents::MissionProgress.Publish(MissionKind::WriteReview);
}

void Option::OnClickEvaluation() {
    GotoMarket();
}

void Option::OnClickCredit() {
    // The options close before the credits open, and Credit::OnClosed brings them back. If there
    // is no Credit instance, the options simply stay closed.
    Close();
    if (Credit* credit = Credit::Instance()) credit->Open();
}

void Option::OnClickExit() {
    engine::Services::Get().desktop.RequestQuit();
}

void Option::OnClickTerms() {
    engine::Services::Get().desktop.OpenUrl(TermsUrl);
}

void Option::OnClickSave() {
    CloudSave::OnClickSave();
}

void Option::OnClickLoad() {
    CloudSave::OnClickLoad();
}

void Option::OnDisablePush() {
    // The service is switched before the option is saved, so the change applies in this run even
    // when there is no record to write to.
    engine::Services::Get().pushMessaging.SetAutoRegister(false);
    SaveOption(&SaveDataOption::push, false);
}

void Option::OnEnablePush() {
    engine::Services::Get().pushMessaging.SetAutoRegister(true);
    SaveOption(&SaveDataOption::push, true);
}

void Option::OnDisableSound() {
    // Pausing rather than stopping keeps the position, so OnEnableSound can carry on from the same
    // place.
    if (engine::AudioSource* music = MainMusic()) music->Pause();
    SaveOption(&SaveDataOption::sound, false);
}

void Option::OnEnableSound() {
    if (engine::AudioSource* music = MainMusic()) {
        // Three cases: paused music resumes where it was, music that never started is played, and
        // music already playing is left alone so that it does not restart.
        if (music->IsPaused())
            music->UnPause();
        else if (!music->IsPlaying())
            music->Play();
    }
    SaveOption(&SaveDataOption::sound, true);
}
