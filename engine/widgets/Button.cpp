/*
 * Turns pointer callbacks into press, release and click events, relying on Selectable for the
 * pressed state.
 */
#include "engine/widgets/Button.h"

#include "engine/layout/ComponentRegistry.h"

namespace engine {

void Button::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsPressed()) onPress.Invoke(e.position);
}

void Button::OnPointerUp(PointerEventData& e) {
    // Read before the base call, which may change the pressed state.
    const bool wasPressed = IsPressed();
    Selectable::OnPointerUp(e);
    if (wasPressed) onRelease.Invoke(e.position);
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

MIMBREL_REGISTER_COMPONENT(Button)
// Reads the fields of its base class.
MIMBREL_LAYOUT_FIELDS(Button, "Selectable", {})

}  // namespace engine
