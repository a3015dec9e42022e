#pragma once

#include <memory>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"

class UIButton;

namespace engine {
class LayoutBinder;
class RawImage;
class Texture;
}  // namespace engine

// The panel of a photo brought in from the device gallery: the photo is shown by the studio
// background's raw image, shrunk to fit the reference screen, and the panel's buttons turn it by
// quarter turns, mirror it (the turn button keeps turning the same way on the screen) and remove
// it. The photo is never saved.
//
// Layout fields (node names): "rotateButton", "reverseButton", "deleteButton" (UIButtons).
class ImportedImage : public engine::Component {
  public:
    // Degrees of one press of the turn button.
    static constexpr float QuarterTurn = 90;

    const char* TypeName() const override { return "ImportedImage"; }

    UIButton* deleteButton = nullptr;
    UIButton* reverseButton = nullptr;
    UIButton* rotateButton = nullptr;
    // The studio background's raw image that shows the photo.
    engine::WeakHandle<engine::RawImage> importedRawImage;
    // Mirrored left to right.
    bool isReverse = false;
    // Quarter turns counter-clockwise, in degrees (-270 to 270).
    float rotateAngle = 0;
    // +1 or -1: the sign a press of the turn button adds to rotateAngle.
    float rotateDirection = 1;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Wires the buttons, takes the studio's raw image and clears it; the panel hides until a
    // photo comes.
    void Awake() override;

    // Shows `texture` in the studio, upright and fitted to the reference screen, and shows the
    // panel.
    void Import(std::shared_ptr<engine::Texture> texture);
    // No photo, no turn, no mirror; the raw image hidden.
    void Clear();
    // Sizes the raw image to `texture` shrunk by the largest factor (at most 1) at which a
    // picture of `width` x `height` fits the reference resolution of the canvas above the panel.
    void ResizeImage(const engine::Texture* texture, float width, float height);
    // Removes the photo and hides the panel.
    void OnClickDelete();
    // Mirrors the photo.
    void OnClickReverse();
    // Turns the photo by a quarter turn, refitting it with its sides swapped when it lies across.
    void OnClickRotate();
    // Applies isReverse and rotateAngle to the raw image.
    void UpdateRotation();

    // The factor by which a picture of `width` x `height` is shrunk to fit `reference`: the
    // smallest of the two side ratios and 1.
    static float FitScale(engine::Vec2 reference, float width, float height);

  private:
    // Takes the studio background's raw image when none is set yet.
    void TakeStudioImage();
    // The reference resolution of the canvas scaler above the panel (the screen size without
    // one).
    engine::Vec2 ReferenceResolution() const;
    // The photo shown, or null.
    engine::Texture* Photo() const;
    // The guide frame around the photo follows its footprint on the screen.
    void UpdateGuide() const;
};
