/*
 * On Android, quits when the back key is released twice within the time of one toast. The first
 * release starts ShowToast, which holds isShowToast for ToastSeconds, and Update requests the quit
 * if another release comes meanwhile.
 */
#include "platform/BackButtonQuit.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/services/Services.h"

MIMBREL_REGISTER_COMPONENT(BackButtonQuit)

void BackButtonQuit::Update() {
    engine::Services& services = engine::Services::Get();
    if (services.appInfo.CurrentPlatform() != engine::AppInfo::Platform::Android) return;
    if (!engine::Input::GetKeyUp(engine::KeyCode::Escape)) return;
    if (isShowToast) {
        engine::Log::Info("Back key pressed again: quitting");
        services.desktop.RequestQuit();
        return;
    }
    StartCoroutine(ShowToast(services.localization.GetPhrase(ConfirmQuitKey)));
}

engine::Routine BackButtonQuit::ShowToast(std::string message) {
    engine::Services::Get().desktop.ShowToast(message, ToastSeconds);
    isShowToast = true;
    co_await engine::WaitForSecondsRealtime{ToastSeconds};
    // From here the next release counts as a first one again.
    isShowToast = false;
}
