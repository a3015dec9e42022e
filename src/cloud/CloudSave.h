#pragma once

#include <functional>
#include <optional>

#include "cloud/CloudDocument.h"

// The cloud save and restore as the user asks for them from the options: checks the sign-in
// and connection, covers the screen while the service works, and tells the outcome in the
// notice box. A restore reads the copy afresh, refuses a damaged one before anything changes,
// applies it in one flush and redraws the studio, the slot lists and the currencies at once.
class CloudSave {
  public:
    // Phrase keys of the four notices and of a restore that could not be made.
    static constexpr const char* IsNotSignedInKey = "Text/IsNotSignedIn";
    static constexpr const char* CloudSaveNotFoundKey = "Text/CloudSaveNotFound";
    static constexpr const char* CloudSaveCompletedKey = "Text/CloudSaveCompleted";
    static constexpr const char* ConfirmLoadFromCloudKey = "Text/ConfirmLoadFromCloud";
    static constexpr const char* CloudLoadFailedKey = "Text/CloudLoadFailed";

    // True when the service is signed in and connected.
    static bool IsAvailable();
    // The save button: uploads the save, or tells that the user is not signed in or connected.
    static void OnClickSave();
    // The load button: asks whether to restore the copy, or tells that there is none or that
    // the user is not signed in or connected.
    static void OnClickLoad();
    // Covers the screen, writes every variable and starts the upload.
    static void SaveToCloud();
    // Uncovers the screen and tells how the upload went.
    static void OnCloudSaveCompleted(bool isSuccess);
    // Covers the screen, reads the copy afresh and restores it.
    static void LoadFromCloud();
    // Replaces the save by `copy` and redraws; false (logged, nothing changed) when the copy
    // does not parse.
    static bool Restore(const CloudDocument& copy);

  private:
    // Opens the notice box with the phrase of `key`.
    static void Notice(const char* key);
    // Opens or closes the waiting cover.
    static void Cover(bool shown);
    // Runs `then` once the automatic load has ended and, when the last request did not reach
    // the store or `readAgain` asks, once the store has been read again; the screen is covered
    // meanwhile.
    static void WhenConnectionKnown(std::function<void()> then, bool readAgain = false);
    // The load button's answer once the connection is known.
    static void AskToLoad();
    // Shows the restored studio: its background, its placed characters and the slot lists.
    static void Redraw();
};
