/*
 * Tints a button's own image by press state. Each pointer event goes through UIButton first, so
 * the sound and the callbacks run before the colour changes; waking sets no colour, so the image
 * keeps its own until the first press.
 */
#include "platform/ColorTintButton.h"

#include "engine/layout/ComponentRegistry.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"

MIMBREL_REGISTER_COMPONENT(ColorTintButton)

void ColorTintButton::Awake() {
    image = GetNode()->GetComponent<engine::Image>();
}

void ColorTintButton::OnPointerDown(engine::PointerEventData& eventData) {
    UIButton::OnPointerDown(eventData);
    ToPressedColor();
}

void ColorTintButton::OnPointerUp(engine::PointerEventData& eventData) {
    UIButton::OnPointerUp(eventData);
    ToNormalColor();
}

void ColorTintButton::ToPressedColor() {
    if (engine::Image* i = image.Get()) i->SetColor(PressedColor);
}

void ColorTintButton::ToNormalColor() {
    if (engine::Image* i = image.Get()) i->SetColor(NormalColor);
}
