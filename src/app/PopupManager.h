#pragma once

#include <vector>

#include "app/IPopup.h"
#include "core/Singleton.h"

namespace engine {
class Component;
}

// Keeps the stack of open popups (the last entry is the top one), closes the top popup when the
// back key is released (Android's back key, the desktop's Escape), and switches off the back
// key's quit handling while any popup is open.
class PopupManager : public Singleton<PopupManager> {
  public:
    const char* TypeName() const override { return "PopupManager"; }

    // Pushes `popup`; the first open popup switches the back-key quit handler off.
    void AddPopup(IPopup* popup);
    // Removes the first occurrence of `popup` (nothing when absent); an empty stack switches the
    // back-key quit handler on again.
    void RemovePopup(IPopup* popup);
    // The open popups, oldest first.
    static const std::vector<IPopup*>& OpenedPopups() { return openedPopups; }
    // Empties the stack (restarts and tests).
    static void ResetOpenedPopups() {
        openedPopups.clear();
        quitHandlerHeld = false;
    }

    // Closes the top popup when the back key was released this frame (not on iOS).
    void Update() override;
    // True when the back key of this frame closed a popup or finds one open, so that nothing
    // else answers it.
    static bool IsBackKeyTakenThisFrame();

    // Class name of the main scene's back-key quit handler.
    static constexpr const char* QuitHandlerTypeName = "BackButtonQuit";

    // Enables or disables the main scene's back-key quit handler, when there is one.
    static void SetQuitHandlerEnabled(bool enabled);
    // While held (an editor is open), the back key never offers to quit: the handler is off and
    // closing the last popup does not switch it on again. Releasing switches it on.
    static void SetQuitHandlerHeld(bool held);

  private:
    // The open popups in the order they opened; one list for the app.
    static inline std::vector<IPopup*> openedPopups;
    // An editor holds the back key.
    static inline bool quitHandlerHeld = false;
    // The frame whose back key closed a popup.
    static inline long backKeyFrame = -1;
};
