#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

// The Android back key on the main screen: a first release shows the quit toast, a second
// release while the toast shows quits the app. The popup manager disables this component
// while any popup is open, so that the back key closes popups instead. On other platforms the
// back key does nothing here.
class BackButtonQuit : public engine::Component {
  public:
    // Phrase key of the toast, and how long a toast keeps the back key armed.
    static constexpr const char* ConfirmQuitKey = "Text/ConfirmQuit";
    static constexpr float ToastSeconds = 2;

    const char* TypeName() const override { return "BackButtonQuit"; }

    // True while a quit toast is on screen.
    bool IsShowToast() const { return isShowToast; }

    // Quits, or shows the toast, when the back key was released this frame (Android only).
    void Update() override;

  private:
    // Shows the toast and keeps the back key armed while it shows.
    engine::Routine ShowToast(std::string message);

    bool isShowToast = false;
};
