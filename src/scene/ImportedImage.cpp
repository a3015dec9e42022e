/*
 * Puts an imported photo into the studio background's raw image and keeps its size, turn,
 * mirroring and guide frame in step. Import and the button handlers change the state fields, then
 * UpdateRotation applies them to the raw image and ends by refreshing the guide. The raw image
 * belongs to the background and is held weakly, so the methods check for it before use.
 */
#include "scene/ImportedImage.h"

#include <algorithm>
#include <cmath>

#include "app/MainScene.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/RawImage.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "platform/UIButton.h"
#include "scene/Background.h"
#include "scene/MainCanvas.h"

MIMBREL_REGISTER_COMPONENT(ImportedImage)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(ImportedImage, "",
                      {{"rotateButton", Node, true},
                       {"reverseButton", Node, true},
                       {"deleteButton", Node, true}})

void ImportedImage::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    rotateButton = binder.Find<UIButton>(fields, "rotateButton");
    reverseButton = binder.Find<UIButton>(fields, "reverseButton");
    deleteButton = binder.Find<UIButton>(fields, "deleteButton");
}

namespace {

// The studio background, or null (also without a main scene).
Background* StudioBackground() {
    if (!MainScene::HasInstance()) return nullptr;
    MainCanvas* studio = MainCanvas::Studio();
    return studio ? studio->background.Get() : nullptr;
}

}  // namespace

void ImportedImage::Awake() {
    if (rotateButton) rotateButton->onPointerClick = [this] { OnClickRotate(); };
    if (reverseButton) reverseButton->onPointerClick = [this] { OnClickReverse(); };
    if (deleteButton) deleteButton->onPointerClick = [this] { OnClickDelete(); };
    // Has to come before the photo check, which looks into the raw image taken here.
    TakeStudioImage();
    // A panel first shown by an import keeps the photo it was shown for.
    if (Photo()) return;
    Clear();
    GetNode()->SetActive(false);
}

void ImportedImage::TakeStudioImage() {
    // An image that is already set is kept. Import calls this again, so a studio background that
    // was not available during Awake can still be picked up later.
    if (importedRawImage.Get()) return;
    if (Background* background = StudioBackground())
        importedRawImage = background->importedImage.Get();
}

engine::Texture* ImportedImage::Photo() const {
    engine::RawImage* raw = importedRawImage.Get();
    return raw ? raw->GetTexture().get() : nullptr;
}

void ImportedImage::Clear() {
    isReverse = false;
    rotateAngle = 0;
    rotateDirection = 1;
    if (engine::RawImage* raw = importedRawImage.Get()) {
        raw->SetTexture(nullptr);
        raw->SetColor({0, 0, 0, 0});
        raw->GetNode()->SetActive(false);
    }
    // Runs after the texture is gone and the node is hidden, so the guide update it ends with
    // finds nothing shown and hides the frame too.
    UpdateRotation();
}

void ImportedImage::Import(std::shared_ptr<engine::Texture> texture) {
    TakeStudioImage();
    engine::RawImage* raw = importedRawImage.Get();
    if (!raw || !texture) {
        engine::Log::Warning("ImportedImage: no photo or no studio image to show it in");
        return;
    }
    raw->GetNode()->SetActive(true);
    // Sized while `texture` still owns the photo, since the pointer is moved away on the next
    // line. The guide may still be computed from the old turn here; UpdateRotation corrects it
    // once the angle is reset.
    ResizeImage(texture.get(), float(texture->Width()), float(texture->Height()));
    raw->SetTexture(std::move(texture));
    // Clear leaves the raw image fully transparent, so the colour has to be set back for the photo
    // to show.
    raw->SetColor({1, 1, 1, 1});
    // A new photo starts upright and unmirrored.
    isReverse = false;
    rotateAngle = 0;
    rotateDirection = 1;
    UpdateRotation();
    // Comes last because showing the panel for the first time can run Awake, which clears
    // everything unless a photo is already in place.
    GetNode()->SetActive(true);
}

engine::Vec2 ImportedImage::ReferenceResolution() const {
    // The search starts at the panel's own node and takes the nearest scaler on the way up.
    for (engine::Node* n = GetNode(); n; n = n->Parent())
        if (const auto* scaler = n->GetComponent<engine::CanvasScaler>())
            return scaler->ReferenceResolution();
    return {float(engine::Screen::Width()), float(engine::Screen::Height())};
}

float ImportedImage::FitScale(engine::Vec2 reference, float width, float height) {
    // Avoids dividing by zero for an empty picture.
    if (width <= 0 || height <= 0) return 1;
    // For a reference of 1600 x 900, a 3200 x 1200 picture gives min(0.5, 0.75, 1) = 0.5. The 1
    // keeps small pictures from being enlarged.
    return std::min({reference.x / width, reference.y / height, 1.0f});
}

void ImportedImage::ResizeImage(const engine::Texture* texture, float width, float height) {
    engine::RawImage* raw = importedRawImage.Get();
    if (!raw || !texture) return;
    const float s = FitScale(ReferenceResolution(), width, height);
    // `width` and `height` only choose the scale; the size itself keeps the texture's own sides,
    // because the rotation of the rectangle is what swaps them on the screen.
    raw->Rect().SetSizeDelta({s * float(texture->Width()), s * float(texture->Height())});
    UpdateGuide();
}

void ImportedImage::OnClickRotate() {
    // fmod keeps the angle within one turn in either direction: 270 + 90 gives 0, and -270 - 90
    // gives zero as well.
    rotateAngle = std::fmod(rotateAngle + rotateDirection * QuarterTurn, 360.0f);
    const engine::Texture* photo = Photo();
    if (photo) {
        const float w = float(photo->Width()), h = float(photo->Height());
        // Angles are whole multiples of 90, which floats hold exactly, so comparing with 0 is
        // reliable. A 1200 x 800 photo in a 1600 x 900 reference has scale 1 upright; lying across
        // it is fitted as 800 x 1200, giving 0.75 and a rectangle of 900 x 600.
        if (std::fmod(rotateAngle, 180.0f) != 0)
            ResizeImage(photo, h, w);
        else
            ResizeImage(photo, w, h);
    }
    UpdateRotation();
}

void ImportedImage::OnClickReverse() {
    isReverse = !isReverse;
    rotateDirection = -rotateDirection;
    // The angle itself is unchanged, so the photo needs no refitting here.
    UpdateRotation();
}

void ImportedImage::UpdateRotation() {
    engine::RawImage* raw = importedRawImage.Get();
    if (!raw) return;
    engine::RectTransform& rect = raw->Rect();
    rect.SetLocalRotationY(isReverse ? 180.0f : 0.0f);
    // The mirror is taken first and the turn after it about the view axis seen from the
    // mirrored side, so on the screen a mirrored photo turns by the opposite angle.
    rect.SetLocalRotation(isReverse ? -rotateAngle : rotateAngle);
    UpdateGuide();
}

void ImportedImage::OnClickDelete() {
    Clear();
    GetNode()->SetActive(false);
}

void ImportedImage::UpdateGuide() const {
    const Background* background = StudioBackground();
    engine::Node* guide = background ? background->importedImageGuide.Get() : nullptr;
    const engine::RawImage* raw = importedRawImage.Get();
    // The guide belongs to the background's own raw image, so a panel that shows its photo in
    // another one leaves it alone.
    if (!guide || !raw || background->importedImage.Get() != raw) return;
    const bool shown = raw->GetNode()->ActiveSelf() && raw->GetTexture();
    guide->SetActive(shown);
    if (!shown) return;
    const engine::Vec2 size = raw->Rect().SizeDelta();
    const bool across = std::fmod(rotateAngle, 180.0f) != 0;
    // The guide is not rotated, so its sides are swapped instead: a 900 x 600 rectangle turned by
    // 90 degrees gets a 600 x 900 frame.
    guide->Rect().SetSizeDelta(across ? engine::Vec2{size.y, size.x} : size);
    guide->Rect().SetAnchoredPosition(raw->Rect().AnchoredPosition());
}
