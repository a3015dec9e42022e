/*
 * Takes the save and load buttons from the click to the notice box. Both first wait for the
 * service's start-up read, then check the sign-in and connection, then cover the screen and hand
 * the work to CloudService, whose callbacks uncover it and report. A load also asks for
 * confirmation, and it parses the downloaded copy before applying it to the save data and
 * redrawing. The functions keep no state of their own: it lives in the service, the save data and
 * the screen objects.
 */
#include "cloud/CloudSave.h"

#include <string>

#include "app/MessageBoxYesNo.h"
#include "app/WaitingCover.h"
#include "cloud/CloudCopy.h"
#include "cloud/CloudService.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "persistence/SaveData.h"
#include "persistence/SaveEvents.h"
#include "scene/Background.h"
#include "scene/MainCanvas.h"

namespace {

// Runs `task` on the main thread once `ready` holds, looking again every frame.
void WhenReady(std::function<bool()> ready, std::function<void()> task) {
    if (ready()) {
        task();
        return;
    }
    // Posting instead of looping leaves the main thread free to run other work. Both functions
    // move into the posted call, so the caller's own objects need not outlive the wait.
    engine::Services::Get().dispatcher.Post(
        [ready = std::move(ready), task = std::move(task)]() mutable {
            WhenReady(std::move(ready), std::move(task));
        });
}

}  // namespace

bool CloudSave::IsAvailable() {
    CloudService& service = CloudService::Get();
    return service.IsSignedIn() && service.Status() == CloudService::Connection::Connected;
}

void CloudSave::OnClickSave() {
    // No forced read here: the upload reads the stored copy itself before it writes.
    WhenConnectionKnown([] {
        if (IsAvailable())
            SaveToCloud();
        else
            Notice(IsNotSignedInKey);
    });
}

void CloudSave::OnClickLoad() {
    // Another device may have saved since the copy was last read: it is read again.
    WhenConnectionKnown(AskToLoad, true);
}

void CloudSave::WhenConnectionKnown(std::function<void()> then, bool readAgain) {
    CloudService& service = CloudService::Get();
    if (!service.IsAutoLoadDone()) {
        Cover(true);
        WhenReady([] { return CloudService::Get().IsAutoLoadDone(); },
                  [then = std::move(then), readAgain] {
                      // The cover goes before the second call, which may open it again for a
                      // refresh or let `then` open a box. That call passes the first test, because
                      // the flag never returns to false.
                      Cover(false);
                      WhenConnectionKnown(then, readAgain);
                  });
        return;
    }
    // A signed-out user skips the refresh and goes straight to `then`. After a refresh `then` runs
    // however the request ended, so it has to check IsAvailable itself.
    if (service.IsSignedIn() &&
        (readAgain || service.Status() != CloudService::Connection::Connected)) {
        Cover(true);
        service.Refresh([then = std::move(then)] {
            Cover(false);
            then();
        });
        return;
    }
    then();
}

void CloudSave::AskToLoad() {
    if (!IsAvailable()) {
        Notice(IsNotSignedInKey);
        return;
    }
    // This asks the copy remembered by the service, which the refresh before this call has just
    // brought up to date if the store could be read.
    if (!CloudService::Get().IsSaved()) {
        Notice(CloudSaveNotFoundKey);
        return;
    }
    MessageBoxYesNo* box = MessageBoxYesNo::Instance();
    if (!box) return;
    box->Open(
        engine::Services::Get().localization.GetPhrase(ConfirmLoadFromCloudKey),
        [] { LoadFromCloud(); }, nullptr);
}

void CloudSave::SaveToCloud() {
    SaveData* saveData = SaveData::HasInstance() ? SaveData::Instance() : nullptr;
    if (!saveData) return;
    Cover(true);
    engine::Log::Info("Cloud: saving to the cloud");
    // The save is captured here, before the job starts, so the worker works on its own document
    // and not on the live save data.
    CloudService::Get().Upload(CloudCopy::Capture(*saveData), OnCloudSaveCompleted);
}

void CloudSave::OnCloudSaveCompleted(bool isSuccess) {
    Cover(false);
    engine::Log::InfoF("Cloud: the cloud save {}", isSuccess ? "completed" : "failed");
    Notice(isSuccess ? CloudSaveCompletedKey : IsNotSignedInKey);
}

void CloudSave::LoadFromCloud() {
    Cover(true);
    engine::Log::Info("Cloud: loading from the cloud");
    CloudService::Get().Download([](std::optional<CloudDocument> copy) {
        Cover(false);
        // An absent, a damaged and an unreadable copy all arrive as none and get the same notice.
        if (!copy) {
            Notice(CloudLoadFailedKey);
            return;
        }
        if (!Restore(*copy)) Notice(CloudLoadFailedKey);
    });
}

bool CloudSave::Restore(const CloudDocument& document) {
    SaveData* saveData = SaveData::HasInstance() ? SaveData::Instance() : nullptr;
    if (!saveData) return false;
    std::string error;
    // The whole document is parsed before Apply touches the save data; that order is what leaves
    // the save as it was when parsing fails.
    std::optional<CloudCopy> copy = CloudCopy::Parse(document, error);
    if (!copy) {
        engine::Log::ErrorF("Cloud: the cloud copy is not restored: {}; nothing was changed",
                            error);
        return false;
    }
    copy->Apply(*saveData);
    engine::Log::Info("Cloud: the cloud copy is restored");
    Redraw();
    return true;
}

void CloudSave::Redraw() {
    // Needs existing save data, which Restore has checked, and has to run after Apply, since
    // everything shown is read from there.
    SaveData* saveData = SaveData::Instance();
    if (MainCanvas* studio = MainCanvas::Studio()) {
        if (Background* background = studio->background.Get()) {
            const std::optional<SaveDataBackground>& record = saveData->StudioBackground();
            background->Load(record ? &*record : nullptr, true);
        }
        studio->ResetEntities();
        studio->SetEntities(saveData->mainStudio.entities);
    }
    SaveEvents::SlotListChanged.Publish({SlotKind::Background, 0});
    SaveEvents::SlotListChanged.Publish({SlotKind::Character, 0});
    saveData->NewObtainedItemSubject.OnNext(!saveData->NewObtainedItems.Empty());
}

void CloudSave::Notice(const char* key) {
    if (MessageBoxYesNo* box = MessageBoxYesNo::Instance())
        box->Open(engine::Services::Get().localization.GetPhrase(key));
}

void CloudSave::Cover(bool shown) {
    WaitingCover* cover = WaitingCover::Instance();
    if (!cover) return;
    // Close is sent only to an open cover, so callers may uncover without knowing whether one is
    // up.
    if (shown)
        cover->Open();
    else if (cover->IsOpened())
        cover->Close();
}
