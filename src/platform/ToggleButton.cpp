/*
 * Switches between two nodes, of which one shows the on look and the other the off look. No
 * separate flag is kept: IsOn reads the state from the enable node, so showing a look also sets
 * the state.
 */
#include "platform/ToggleButton.h"

#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/scene/Node.h"

MIMBREL_REGISTER_COMPONENT(ToggleButton)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(ToggleButton, "", {{"disable", Node}, {"enable", Node}})

void ToggleButton::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    disable = binder.FindNode(fields, "disable");
    enable = binder.FindNode(fields, "enable");
}

void ToggleButton::OnPointerClick(engine::PointerEventData& eventData) {
    UIButton::OnPointerClick(eventData);
    // The action runs before the look changes, so IsOn still gives the old state inside it.
    if (IsOn()) {
        Run(onDisabled);
        OnDisabled();
    } else {
        Run(onEnabled);
        OnEnabled();
    }
}

bool ToggleButton::IsOn() const {
    engine::Node* on = enable.Get();
    // Without an enable node the toggle counts as off, and each click runs onEnabled.
    return on && on->ActiveSelf();
}

void ToggleButton::OnEnabled() {
    if (engine::Node* on = enable.Get()) on->SetActive(true);
    if (engine::Node* off = disable.Get()) off->SetActive(false);
}

void ToggleButton::OnDisabled() {
    if (engine::Node* on = enable.Get()) on->SetActive(false);
    if (engine::Node* off = disable.Get()) off->SetActive(true);
}
