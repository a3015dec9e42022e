#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"

// Press feedback of a button: the button shrinks a little while a pointer holds it and springs
// back when it is released. It sits beside the button component and reacts to the same events.
class ButtonPressScale : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
  public:
    // Scale while held, and the lengths of the press and release motions in seconds.
    static constexpr float PressedScale = 0.92f;
    static constexpr float PressSeconds = 0.06f;
    static constexpr float ReleaseSeconds = 0.16f;

    const char* TypeName() const override { return "ButtonPressScale"; }

    // Shrinks the button.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    // Springs it back to its size.
    void OnPointerUp(engine::PointerEventData& eventData) override;
    // Leaves the button at its size when it is hidden mid-press.
    void OnDisable() override;
};
