/*
 * Runs the popup in which the studio is framed, photographed and then saved or shared. Opening it
 * hides the main UI canvas and closing it brings that back. A picture is drawn at once on the main
 * thread, then passed to the writer, whose worker encodes and stores it; the outcome returns to
 * the main thread for the log, the failure message or the share sheet. The shape comes from the
 * ratio button and the scale from the saved options. The hint blinks until the ratio button is
 * first used, which is remembered in those options.
 */
#include "pictures/ScreenShotOrShare.h"

#include "app/MainScene.h"
#include "app/MessageBoxYesNo.h"
#include "app/ShellEvents.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "engine/render/Text.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "persistence/SaveData.h"
#include "pictures/PhotoLoader.h"
#include "pictures/PictureCapture.h"
#include "pictures/PictureFileName.h"
#include "pictures/PictureWriter.h"
#include "pictures/RatioButton.h"
#include "pictures/ShareSheet.h"
#include "platform/UIButton.h"
#include "scene/Background.h"
#include "scene/ImportedImage.h"
#include "scene/MainCanvas.h"

MIMBREL_REGISTER_COMPONENT(ScreenShotOrShare)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(ScreenShotOrShare, "",
                      {{"flash", Node, true},
                       {"tutorialImage", Node, true},
                       {"ratioButton", Node, true},
                       {"leftGuide", Node, true},
                       {"rightGuide", Node, true},
                       {"closeButton", Node, true},
                       {"loadButton", Node, true},
                       {"saveButton", Node, true},
                       {"shareButton", Node, true},
                       {"scaleButton", Node, true},
                       {"scaleText", Node, true}})

namespace {

// The studio, or null.
MainCanvas* Studio() {
    // MainCanvas is asked only while a main scene exists, so callers need to test just the
    // returned pointer.
    return MainScene::HasInstance() ? MainCanvas::Studio() : nullptr;
}

// The studio's background, or null.
Background* StudioBackground() {
    MainCanvas* studio = Studio();
    return studio ? studio->background.Get() : nullptr;
}

// Sets a guide's width, keeping its height.
void SetWidth(engine::Node* guide, float width) {
    if (!guide) return;
    engine::RectTransform& rect = guide->Rect();
    rect.SetSizeDelta({width, rect.SizeDelta().y});
}

}  // namespace

// The writer takes the dispatcher from the services here, so they must be set up before this
// component is created.
ScreenShotOrShare::ScreenShotOrShare()
    : writer(std::make_unique<PictureWriter>(engine::Services::Get().dispatcher)) {}

// Defined here, where PictureWriter is a complete type, as unique_ptr needs that to delete it.
ScreenShotOrShare::~ScreenShotOrShare() = default;

void ScreenShotOrShare::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    flash = binder.Find<engine::Image>(fields, "flash");
    tutorialImage = binder.FindNode(fields, "tutorialImage");
    ratioButton = binder.Find<RatioButton>(fields, "ratioButton");
    leftGuide = binder.FindNode(fields, "leftGuide");
    rightGuide = binder.FindNode(fields, "rightGuide");
    closeButton = binder.Find<UIButton>(fields, "closeButton");
    loadButton = binder.Find<UIButton>(fields, "loadButton");
    saveButton = binder.Find<UIButton>(fields, "saveButton");
    shareButton = binder.Find<UIButton>(fields, "shareButton");
    scaleButton = binder.Find<UIButton>(fields, "scaleButton");
    scaleText = binder.Find<engine::Text>(fields, "scaleText");
}

void ScreenShotOrShare::Awake() {
    Popup<ScreenShotOrShare>::Awake();
    // In a headless run each Write blocks until its picture is stored, so outcomes arrive in the
    // same frame every run.
    writer->SetSettled(engine::Application::Instance().Headless());
    screenShotAskedSubscription =
        ShellEvents::ScreenShotAsked.Subscribe([this](const Signal&) { Open(); });
    // Sharing from outside opens the screen first and then takes the picture without waiting for a
    // click.
    shareAskedSubscription = ShellEvents::ShareAsked.Subscribe([this](const Signal&) {
        Open();
        ShareScreen();
    });
}

void ScreenShotOrShare::OnDestroy() {
    // Both callbacks hold a plain `this`, so they must be gone before the screen is.
    screenShotAskedSubscription.Dispose();
    shareAskedSubscription.Dispose();
    // Pictures still being written are finished before the screen goes.
    writer->WaitIdle();
}

void ScreenShotOrShare::InitializeSelf() {
    if (ratioButton) ratioButton->onPointerClick = [this] { OnClickRatio(); };
    if (closeButton) closeButton->onPointerClick = [this] { Close(); };
    if (loadButton) loadButton->onPointerClick = [this] { OnClickLoad(); };
    if (saveButton) saveButton->onPointerClick = [this] { OnClickSave(); };
    if (shareButton) shareButton->onPointerClick = [this] { OnClickShare(); };
    if (scaleButton) scaleButton->onPointerClick = [this] { OnClickScale(); };
    // The first panel found is used. Without one the handle stays empty, and loading a photo then
    // shows nothing.
    const auto panels = engine::World::Instance().FindObjectsOfType<ImportedImage>(true);
    if (!panels.empty()) importedImage = panels.front();
    // Starts fully transparent; OnClickSave makes it opaque and lets it fade.
    if (flash) flash->SetColor({1, 1, 1, 0});
    SaveData* saveData = SaveData::HasInstance() ? SaveData::Instance() : nullptr;
    // The hint is hidden here because OnOpened leaves it alone once the tutorial is completed.
    if (saveData && saveData->option.shareTutorialCompleted)
        if (engine::Node* hint = tutorialImage.Get()) hint->SetActive(false);
}

void ScreenShotOrShare::OnOpened() {
    Popup<ScreenShotOrShare>::OnOpened();
    if (ImportedImage* panel = importedImage.Get()) panel->GetNode()->SetActive(false);
    // Must be matched by the enabling in OnClosed, or the main UI would stay hidden after the
    // popup closes.
    if (MainScene* mainScene = MainScene::Instance())
        if (mainScene->uiCanvas) mainScene->uiCanvas->SetEnabled(false);
    if (ratioButton) ratioButton->Refresh();
    UpdateRatio();
    RefreshScale();
    SaveData* saveData = SaveData::HasInstance() ? SaveData::Instance() : nullptr;
    // The handle is kept so that StopTutorial can end the routine, which never ends by itself.
    if (saveData && !saveData->option.shareTutorialCompleted) tutorial = StartCoroutine(Tutorial());
}

void ScreenShotOrShare::OnClosed() {
    Popup<ScreenShotOrShare>::OnClosed();
    StopTutorial();
    if (ImportedImage* panel = importedImage.Get()) {
        // The photo is dropped with the screen, so the next opening starts without it.
        panel->Clear();
        panel->GetNode()->SetActive(false);
    }
    if (MainScene* mainScene = MainScene::Instance())
        if (mainScene->uiCanvas) mainScene->uiCanvas->SetEnabled(true);
}

// May be called when no tutorial runs, since the reset handle makes a second call do nothing. It
// leaves the hint as it was, shown or hidden.
void ScreenShotOrShare::StopTutorial() {
    if (tutorial) StopCoroutine(tutorial);
    tutorial.reset();
}

void ScreenShotOrShare::OnClickRatio() {
    // The shape has to change first, because UpdateRatio measures the guides from the button's
    // current index.
    if (ratioButton) ratioButton->SetNext();
    UpdateRatio();
    // Options are written only on the first click; later clicks find the flag set and skip the
    // save.
    if (SaveData* saveData = SaveData::HasInstance() ? SaveData::Instance() : nullptr;
        saveData && !saveData->option.shareTutorialCompleted) {
        saveData->option.shareTutorialCompleted = true;
        saveData->SaveOptions();
    }
    // The routine is stopped as well as the hint hidden, as it would otherwise show the hint again
    // after its next wait.
    StopTutorial();
    if (engine::Node* hint = tutorialImage.Get()) hint->SetActive(false);
}

int ScreenShotOrShare::PictureScale() {
    const SaveData* saveData = SaveData::HasInstance() ? SaveData::Instance() : nullptr;
    // Any stored value other than MaxPictureScale counts as MinPictureScale, so an odd value in
    // the save never reaches the capture.
    return saveData && saveData->option.pictureScale == MaxPictureScale ? MaxPictureScale
                                                                        : MinPictureScale;
}

void ScreenShotOrShare::OnClickScale() {
    SaveData* saveData = SaveData::HasInstance() ? SaveData::Instance() : nullptr;
    if (!saveData) return;
    // Toggles from the cleaned value of PictureScale, not the raw option, so the result is one of
    // the two scales whatever was stored.
    saveData->option.pictureScale =
        PictureScale() == MaxPictureScale ? MinPictureScale : MaxPictureScale;
    saveData->SaveOptions();
    RefreshScale();
}

void ScreenShotOrShare::RefreshScale() {
    if (scaleText) scaleText->SetText(fmt::format("{}x", PictureScale()));
}

void ScreenShotOrShare::UpdateRatio() {
    const float width = ratioButton ? ratioButton->GetGuideWidth() : 0;
    SetWidth(leftGuide.Get(), width);
    SetWidth(rightGuide.Get(), width);
}

engine::Routine ScreenShotOrShare::Tutorial() {
    // Loops until StopCoroutine ends it. The hint is looked up again after each wait, because the
    // node may have gone in the meantime.
    for (;;) {
        if (engine::Node* hint = tutorialImage.Get()) hint->SetActive(true);
        co_await engine::WaitForSeconds{HintShownSeconds};
        if (engine::Node* hint = tutorialImage.Get()) hint->SetActive(false);
        co_await engine::WaitForSeconds{HintHiddenSeconds};
    }
}

void ScreenShotOrShare::OnClickLoad() {
    // The picker's callback may come after the screen is gone, so it holds a weak handle and does
    // nothing when that is empty.
    const engine::WeakHandle<ScreenShotOrShare> self(this);
    engine::Services::Get().desktop.PickFromGallery([self](const std::filesystem::path& path) {
        if (ScreenShotOrShare* screen = self.Get()) screen->OnLoadImage(path.string());
    });
}

void ScreenShotOrShare::OnLoadImage(const std::string& path) {
    // An empty path is passed over silently, whereas a photo that fails to load is logged by
    // PhotoLoader.
    if (path.empty()) return;
    std::shared_ptr<engine::Texture> photo = PhotoLoader::Load(path);
    if (!photo) return;
    if (ImportedImage* panel = importedImage.Get()) panel->Import(std::move(photo));
}

// Draws the studio in the current shape and returns null when there is no studio canvas or the
// capture fails. For a square at scale 2 on a 1920 x 1080 screen, the target is 3840 x 2160 and
// the cut 2160 x 2160 starting at x = (3840 - 2160) / 2 = 840.
std::shared_ptr<engine::Texture> ScreenShotOrShare::CreateScreenShot(int scale) {
    MainCanvas* studio = Studio();
    const engine::Canvas* canvas =
        studio ? studio->GetNode()->GetComponent<engine::Canvas>() : nullptr;
    if (!canvas) {
        engine::Log::Error("ScreenShotOrShare: there is no studio to take a picture of");
        return nullptr;
    }
    const int index = ratioButton ? ratioButton->currIndex : RatioButton::Square;
    const PictureCapture::Cut cut =
        PictureCapture::For(index, engine::Screen::Width(), engine::Screen::Height(), scale);
    // The photo panel's buttons lie on the studio canvas; the picture shows the studio only.
    engine::Node* panel = importedImage.Get() ? importedImage->GetNode() : nullptr;
    // Remembered so that a panel which was already hidden is not switched on by the restore below.
    const bool panelShown = panel && panel->ActiveSelf();
    if (panelShown) panel->SetActive(false);
    std::shared_ptr<engine::Texture> picture = PictureCapture::Studio(*canvas, cut, scale);
    // Restored before returning, whether or not the capture gave a picture.
    if (panelShown) panel->SetActive(true);
    return picture;
}

// Uses nothing of the screen itself, so the outcome callbacks can call it without capturing
// `this`, even after the popup has gone.
void ScreenShotOrShare::ShowFailure() {
    if (MessageBoxYesNo* box = MessageBoxYesNo::Instance())
        box->Open(engine::Services::Get().localization.GetPhrase(SaveFailedKey));
}

void ScreenShotOrShare::OnClickSave() {
    Background* background = StudioBackground();
    // OnSaving and OnSaved bracket the capture alone, not the encoding. OnSaved comes before the
    // null check, so a failed capture still gets its matching call.
    if (background) background->OnSaving();
    if (flash) {
        // Ends the fade of an earlier click, which would otherwise go on changing the colour
        // alongside the new one.
        engine::TweenManager::Kill(flash);
        flash->SetColor({1, 1, 1, 1});
        // InQuad starts slowly: halfway through, the alpha is still 1 - 0.5 * 0.5 = 0.75.
        engine::Tween::Fade(flash, 0, FlashSeconds).SetEase(engine::Ease::InQuad);
    }
    std::shared_ptr<engine::Texture> picture = CreateScreenShot(PictureScale());
    if (background) background->OnSaved();
    if (!picture) {
        ShowFailure();
        return;
    }
    // Taken at the click and copied into the store step, so the name tells when the picture was
    // taken, not when the worker got to it.
    const std::string fileName = PictureFileName::Now();
    // RGB loses nothing, as the capture is drawn over opaque black. The first callback runs on the
    // worker and the second on the main thread, so only the second may touch the UI.
    writer->Write(
        std::move(picture), PngEncoder::Channels::Rgb,
        [fileName](const std::vector<uint8_t>& png,
                   std::string& error) -> std::optional<std::string> {
            auto saved = engine::Services::Get().desktop.SavePngToAlbum(png, fileName);
            if (!saved) {
                error = "the album cannot take it";
                return std::nullopt;
            }
            // The bare file name is enough here, since the outcome's `where` is only logged.
            return saved->filename().string();
        },
        [](const PictureWriter::Outcome& outcome) {
            // Failures of the encoder and of the album both end up here, told apart by the error
            // text.
            if (!outcome.Stored()) {
                engine::Log::ErrorF("ScreenShotOrShare: the picture could not be saved: {}",
                                    outcome.error);
                ShowFailure();
                return;
            }
            engine::Log::InfoF("ScreenShotOrShare: saved {} {}x{}", outcome.where, outcome.width,
                               outcome.height);
        });
}

// Follows the same path as saving, but without the flash, and into a cache file that the share
// sheet then opens.
void ScreenShotOrShare::ShareScreen() {
    Background* background = StudioBackground();
    if (background) background->OnSaving();
    // Shared pictures are always at the screen's scale.
    std::shared_ptr<engine::Texture> picture = CreateScreenShot(MinPictureScale);
    if (background) background->OnSaved();
    if (!picture) {
        ShowFailure();
        return;
    }
    // Read on the main thread and captured by value, so the worker has its own copy.
    const std::filesystem::path cache = engine::Services::Get().folders.CacheDir();
    writer->Write(
        std::move(picture), PngEncoder::Channels::Rgb,
        [cache](const std::vector<uint8_t>& png, std::string& error) -> std::optional<std::string> {
            auto file = ShareSheet::WriteFile(cache, SharedFileName, png, error);
            if (!file) return std::nullopt;
            // The full path is returned, unlike when saving, because ShareSheet::Open needs it to
            // find the file.
            return file->string();
        },
        [](const PictureWriter::Outcome& outcome) {
            if (!outcome.Stored()) {
                engine::Log::ErrorF(
                    "ScreenShotOrShare: the picture to share could not be "
                    "written: {}",
                    outcome.error);
                ShowFailure();
                return;
            }
            // Opened from the outcome, and so only once the file has been completely written.
            if (!ShareSheet::Open(outcome.where, ShareSubject, ShareText)) {
                ShowFailure();
                return;
            }
            engine::Log::InfoF("ScreenShotOrShare: shared {}x{}", outcome.width, outcome.height);
            // Reached only after the sheet has opened; a failed capture, write or opening returns
            // earlier and earns no progress.
            ShellEvents::MissionProgress.Publish(MissionKind::ShareCharacter);
        });
}
