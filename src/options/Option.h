#pragma once

#include "app/Popup.h"
#include "core/Subscription.h"

class HashTagButton;
class ToggleButton;
class UIButton;

// The options window: switches sound and push messages, rates the app, shows the terms (in
// Korean only) and the credits, quits, and holds the cloud save and restore buttons and the
// hashtag button. It opens when the sub-menu asks for the options and shows the saved options
// each time; a toggle saves its option at once.
//
// Layout fields (node names): "hashTagButton" (a HashTagButton), "pushButton", "soundButton"
// (ToggleButtons), "closeButton", "creditButton", "evaluationButton", "exitButton", "termsButton",
// "loadButton", "saveButton" (UIButtons).
class Option : public Popup<Option> {
  public:
    // The app's store pages and the terms page (settings).
    static constexpr const char* AndroidStoreUrl = "market://details?id=org.mimbrel.app";
    static constexpr const char* IosStoreUrl = "itms-apps://itunes.apple.com/app/id1000000000";
    static constexpr const char* TermsUrl = "https://mimbrel.org/terms";
    // The language in which the terms button shows.
    static constexpr const char* TermsLanguage = "Korean";

    const char* TypeName() const override { return "Option"; }

    // The app's hashtag pages on the social networks.
    HashTagButton* hashTagButton = nullptr;
    // Push messaging and sound on or off.
    ToggleButton* pushButton = nullptr;
    ToggleButton* soundButton = nullptr;
    // Close the window, open the credits, rate the app, quit, open the terms.
    UIButton* closeButton = nullptr;
    UIButton* creditButton = nullptr;
    UIButton* evaluationButton = nullptr;
    UIButton* exitButton = nullptr;
    UIButton* termsButton = nullptr;
    // Restore from and save to the cloud.
    UIButton* loadButton = nullptr;
    UIButton* saveButton = nullptr;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Registers the popup, then opens it whenever the options are asked for, opens it and the
    // store page when the review is asked for, and opens it and the official page when that is
    // asked for; follows the mode.
    void Awake() override;
    // Stops listening for the options, the review, the official page and the mode.
    void OnDestroy() override;
    // Wires the buttons and the toggles' actions.
    void InitializeSelf() override;
    // Shows each toggle as its option is saved, covers the hashtag button again, and shows the
    // terms button only in Korean and the cloud buttons only outside the editors.
    void OnOpened() override;

    // Opens the app's page in the device's store (nothing on the desktop), then reports the
    // review mission's progress.
    void GotoMarket();
    // Rates the app.
    void OnClickEvaluation();
    // Closes the options and opens the credits.
    void OnClickCredit();
    // Quits the app.
    void OnClickExit();
    // Opens the terms page.
    void OnClickTerms();
    // Saves to the cloud.
    void OnClickSave();
    // Restores from the cloud.
    void OnClickLoad();
    // Turn push token registration off / on and save the option.
    void OnDisablePush();
    void OnEnablePush();
    // Pause / resume the main music and save the option; button sounds follow the option.
    void OnDisableSound();
    void OnEnableSound();

  private:
    // True while an editor is open: the cloud buttons are hidden then, since a restore would
    // replace the slots under the record being edited.
    bool editing = false;
    Subscription modeSubscription;
    Subscription optionsAskedSubscription;
    Subscription storeReviewAskedSubscription;
    Subscription officialPageAskedSubscription;
};
