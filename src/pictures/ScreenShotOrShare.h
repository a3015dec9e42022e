#pragma once

#include <memory>
#include <string>

#include "app/Popup.h"
#include "core/Subscription.h"
#include "engine/scene/Routine.h"
#include "engine/scene/WeakHandle.h"

class ImportedImage;
class PictureWriter;
class RatioButton;
class UIButton;

namespace engine {
class Image;
class Node;
class Text;
class Texture;
}  // namespace engine

// The screenshot screen: the editor's interface hidden and the studio shown alone, framed by
// two guides for the chosen shape. It takes a photo from the gallery into the studio (never
// saved), saves the picture into the album at the chosen scale (1x or 2x, kept in the options)
// and hands a 1x picture to the share sheet. Pictures are encoded and written on a worker
// thread; a picture that cannot be written says so.
//
// Layout fields (node names): "flash" (an image), "tutorialImage", "ratioButton" (a
// RatioButton), "leftGuide", "rightGuide", "closeButton", "loadButton", "saveButton",
// "shareButton", "scaleButton" (UIButtons), "scaleText" (the scale button's text).
class ScreenShotOrShare : public Popup<ScreenShotOrShare> {
  public:
    // The shared picture's file in the cache, and what the share sheet is given with it.
    static constexpr const char* SharedFileName = "SharedImage.png";
    static constexpr const char* ShareSubject = "Mimbrel";
    static constexpr const char* ShareText = " #mimbrel";
    // The notice shown when a picture cannot be written.
    static constexpr const char* SaveFailedKey = "Text/SavePictureFailed";
    // Seconds the hint is shown and hidden in each blink.
    static constexpr float HintShownSeconds = 0.8f;
    static constexpr float HintHiddenSeconds = 0.2f;
    // Seconds of the flash's fade.
    static constexpr float FlashSeconds = 0.4f;
    // The picture scales the scale button switches between.
    static constexpr int MinPictureScale = 1;
    static constexpr int MaxPictureScale = 2;

    ScreenShotOrShare();
    ~ScreenShotOrShare() override;

    const char* TypeName() const override { return "ScreenShotOrShare"; }

    engine::Image* flash = nullptr;
    engine::WeakHandle<engine::Node> tutorialImage;
    // The studio's photo panel (found in the studio when the screen wakes).
    engine::WeakHandle<ImportedImage> importedImage;
    RatioButton* ratioButton = nullptr;
    engine::WeakHandle<engine::Node> leftGuide;
    engine::WeakHandle<engine::Node> rightGuide;
    UIButton* closeButton = nullptr;
    UIButton* loadButton = nullptr;
    UIButton* saveButton = nullptr;
    UIButton* shareButton = nullptr;
    UIButton* scaleButton = nullptr;
    engine::Text* scaleText = nullptr;
    // The blinking hint while it runs.
    engine::RoutineRef tutorial;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Registers the popup and opens it, sharing at once, when the share mission's go-to asks.
    void Awake() override;
    void OnDestroy() override;
    // Wires the buttons; hides the hint once the shapes were tried.
    void InitializeSelf() override;
    // Hides the photo panel and the editor's interface, shows the shape and the scale, and
    // blinks the hint until the shape is first changed.
    void OnOpened() override;
    // Removes the photo and shows the editor's interface again.
    void OnClosed() override;

    // The next shape; the hint is done with for good.
    void OnClickRatio();
    // Switches the saved picture scale between 1x and 2x.
    void OnClickScale();
    // Asks the gallery for a photo.
    void OnClickLoad();
    // Shows the photo at `path` in the studio (an empty path: nothing picked).
    void OnLoadImage(const std::string& path);
    // Flashes and saves the picture into the album at the picture scale.
    void OnClickSave();
    void OnClickShare() { ShareScreen(); }
    // Writes the 1x picture for the share sheet and opens the sheet once it is written, which
    // counts for the share mission.
    void ShareScreen();
    // Gives both guides the width of the current shape.
    void UpdateRatio();
    // Shows the picture scale on the scale button.
    void RefreshScale();
    // The studio's picture of the current shape at `scale`; null (logged) when it cannot be
    // drawn.
    std::shared_ptr<engine::Texture> CreateScreenShot(int scale);
    // Blinks the hint without end.
    engine::Routine Tutorial();

    // The saved picture scale (1 or 2; anything else counts as 1).
    static int PictureScale();
    // The writer every picture goes through (tests and benchmarks wait for it).
    PictureWriter& Writer() { return *writer; }

  private:
    // Tells the user that a picture could not be written.
    static void ShowFailure();
    // Stops the hint and hides it.
    void StopTutorial();

    std::unique_ptr<PictureWriter> writer;
    Subscription screenShotAskedSubscription;
    Subscription shareAskedSubscription;
};
