#pragma once

#include "engine/core/Vec2.h"
#include "engine/widgets/Event.h"
#include "engine/widgets/Selectable.h"

namespace engine {

// A pressable widget: reports press and release with the pointer's position, and a click when
// the pointer goes down and up on it without dragging. Nothing is reported while it is not
// interactable.
class Button : public Selectable, public IPointerClickHandler {
  public:
    const char* TypeName() const override { return "Button"; }

    // Listeners for a click, a press and a release (with the screen position of the pointer).
    Event<> onClick;
    Event<Vec2> onPress;
    Event<Vec2> onRelease;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
