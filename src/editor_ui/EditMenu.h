#pragma once

#include <functional>

#include "core/Subscription.h"
#include "engine/scene/Component.h"

class PartsColorSelector;
class UIButton;

namespace engine {
class LayoutBinder;
}

// The bar shown while a character or background is edited: a save button while there are
// unsaved changes, an exit button (or the back key) that leaves the editor, asking first
// whether to save, and while a character is edited a button that asks for its picture.
//
// Layout fields (node names): "partsColorSelector", "exitButton", "saveButton",
// "characterPictureButton".
class EditMenu : public engine::Component {
  public:
    // Phrase of the question asked when leaving with changes.
    static constexpr const char* ConfirmSaveKey = "Text/ConfirmSave";

    const char* TypeName() const override { return "EditMenu"; }

    // Set by the main menu: the editor was left, back to the studio.
    std::function<void()> onExited;
    PartsColorSelector* partsColorSelector = nullptr;
    UIButton* exitButton = nullptr;
    UIButton* saveButton = nullptr;
    // Asks for a picture of the edited character alone.
    UIButton* characterPictureButton = nullptr;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Wires the buttons, asks to be heard before the window closes and hides itself.
    void Awake() override;
    void OnDestroy() override;
    // The save button follows the dirty flags and the picture button the character editor; the
    // back key leaves the editor and Ctrl+S saves.
    void Update() override;

    // Shows the bar with its save button hidden; the back key stops offering to quit.
    void Open();
    // Leaves at once when nothing is unsaved, else asks whether to save first.
    void OnClickedExitButton();
    void OnClickedSaveButton() { Save(); }
    // Saves the edited character or background.
    void Save();
    void SaveAndExit();
    // Back to the studio; the back key offers to quit again.
    void Exit();
    // A close request from the window: with unsaved changes, asks as leaving does (yes saves
    // and quits, no discards and quits, closing the question keeps the window) and returns
    // false; else true (quit at once).
    bool OnCloseRequested();

  private:
    // Asks the app to quit (after the close question was answered).
    static void Quit();
    // The edited character or background has unsaved changes.
    static bool IsEditingDirty();
    // The character editor is the one open.
    static bool IsEditingCharacter();

    // Leaves the editor when the shell asks.
    Subscription leaveSubscription;
    // The app's close guard while this menu lives.
    int closeGuard = 0;
};
