/*
 * Keeps a widget's state (interactable, pressed) and shows it by tinting one graphic. Pointer
 * events, setters and enable or disable change the state and then call ApplyTransition, which is
 * the one place that writes the graphic's colour. Configure only stores fields, and the tint
 * reaches the graphic when OnEnable runs. Derived widgets ask IsInteractable before they act on
 * input.
 */
#include "engine/widgets/Selectable.h"

#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Node.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
    if (interactable == value) return;
    interactable = value;
    // A press does not survive switching off, so switching on again starts from the normal tint.
    if (!interactable) pressed = false;
    ApplyTransition();
}

bool Selectable::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    // The walk starts at the widget's own node and goes up to the root; a disabled group is
    // ignored, and one enabled group that blocks is enough.
    for (const Node* n = GetNode(); n; n = n->Parent())
        for (const CanvasGroup* g : n->GetComponents<CanvasGroup>())
            if (g->Enabled() && !g->Interactable()) return false;
    return true;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // Set even for a null graphic, so that Awake does not replace a deliberate "none" with the
    // node's own graphic.
    targetConfigured = true;
    if (targetGraphic.Get() == graphic) return;
    targetGraphic = graphic;
    // The remembered colours belong to the old graphic; clearing this makes ApplyTransition read
    // the new graphic's colour as its base.
    applied = false;
    ApplyTransition();
}

void Selectable::SetTransition(Transition t) {
    transition = t;
    ApplyTransition();
}

void Selectable::SetNormalColor(const Color& c) {
    normalColor = c;
    ApplyTransition();
}

void Selectable::SetPressedColor(const Color& c) {
    pressedColor = c;
    ApplyTransition();
}

void Selectable::SetDisabledColor(const Color& c) {
    disabledColor = c;
    ApplyTransition();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed = true;
    ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared without asking IsInteractable, since the widget may have been blocked while it was
    // held.
    pressed = false;
    ApplyTransition();
}

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(Selectable, "",
                      {{"interactable", Bool},
                       {"transition", Text},
                       {"targetGraphic", Node},
                       {"normalColor", Color},
                       {"pressedColor", Color},
                       {"disabledColor", Color}})

void Selectable::Configure(const nlohmann::json& f, LayoutBinder& binder) {
    interactable = LayoutBinder::Bool(f, "interactable", interactable);
    const std::string t = LayoutBinder::String(f, "transition", "ColorTint");
    if (t == "None")
        transition = Transition::None;
    else if (t == "ColorTint")
        transition = Transition::ColorTint;
    else
        Log::WarningF("{}: unknown transition '{}' on '{}'", binder.Source(), t, GetNode()->Name());
    if (f.contains("targetGraphic")) {
        targetGraphic = binder.Find<Graphic>(f, "targetGraphic");
        targetConfigured = true;
    }
    normalColor = LayoutBinder::ColorValue(f, "normalColor", normalColor);
    pressedColor = LayoutBinder::ColorValue(f, "pressedColor", pressedColor);
    disabledColor = LayoutBinder::ColorValue(f, "disabledColor", disabledColor);
}

void Selectable::Awake() {
    if (!targetConfigured && !targetGraphic) targetGraphic = GetNode()->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ApplyTransition();
}

void Selectable::OnDisable() {
    pressed = false;
    ApplyTransition();
}

// Tints from baseColor rather than from the colour on screen, so tints never pile up: a base of
// 0.5 pressed at 0.784 shows 0.392, and returning to a white tint gives 0.5 again.
void Selectable::ApplyTransition() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    // Someone else restyled the graphic: that colour becomes the one under the tint.
    if (!applied || g->GetColor() != appliedColor) baseColor = g->GetColor();
    Color tint{1, 1, 1, 1};
    if (transition == Transition::ColorTint) {
        // Looks at the widget's own flag only; a blocking canvas group stops input but does not
        // bring the disabled tint.
        if (!interactable)
            tint = disabledColor;
        else if (pressed)
            tint = pressedColor;
        else
            tint = normalColor;
    }
    appliedColor = baseColor * tint;
    applied = true;
    g->SetColor(appliedColor);
}

MIMBREL_REGISTER_COMPONENT(Selectable)

}  // namespace engine
