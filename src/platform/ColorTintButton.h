#pragma once

#include "engine/core/Color.h"
#include "engine/scene/WeakHandle.h"
#include "platform/UIButton.h"

namespace engine {
class Image;
}

// A button that shows its own image at full colour while held and with the red halved after
// release.
class ColorTintButton : public UIButton {
  public:
    // The image colour while held and at rest.
    static constexpr engine::Color PressedColor{1, 1, 1, 1};
    static constexpr engine::Color NormalColor{0.5f, 1, 1, 1};

    const char* TypeName() const override { return "ColorTintButton"; }

    // Takes the image on its own node.
    void Awake() override;
    // The button press, then the pressed colour.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    // The button release, then the normal colour.
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // Shows the pressed or the normal colour.
    void ToPressedColor();
    void ToNormalColor();

  protected:
    // Its own image, taken when it wakes.
    engine::WeakHandle<engine::Image> image;
};
