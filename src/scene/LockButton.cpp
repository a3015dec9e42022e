/*
 * A two-state switch whose look, knob and flag are all set in SetLocked, so they cannot drift
 * apart.
 */
#include "scene/LockButton.h"

#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/scene/Node.h"

MIMBREL_REGISTER_COMPONENT(LockButton)
MIMBREL_LAYOUT_FIELDS(LockButton, "",
                      {{"locked", Node, true}, {"unlocked", Node, true}, {"handle", Node, true}})

void LockButton::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    locked = binder.FindNode(fields, "locked");
    unlocked = binder.FindNode(fields, "unlocked");
    handle = binder.FindNode(fields, "handle");
}

void LockButton::Awake() {
    SetLocked(false);
}

void LockButton::OnPointerClick(engine::PointerEventData& eventData) {
    // Flipped before the base click, so whatever that click runs already reads the new state from
    // IsLocked.
    SetLocked(!isLocked);
    UIButton::OnPointerClick(eventData);
}

void LockButton::SetLocked(bool value) {
    if (engine::Node* on = locked.Get()) on->SetActive(value);
    if (engine::Node* off = unlocked.Get()) off->SetActive(!value);
    if (engine::Node* knob = handle.Get()) {
        engine::RectTransform& rect = knob->Rect();
        // Anchors and pivot share one point, so the offset is measured from edge to edge: locked,
        // the knob's left edge rests 8 units inside its parent's left edge; unlocked, the same on
        // the right.
        const engine::Vec2 anchor = value ? LockedAnchor : UnlockedAnchor;
        rect.SetAnchorMin(anchor);
        rect.SetAnchorMax(anchor);
        rect.SetPivot(anchor);
        rect.SetAnchoredPosition(value ? LockedPosition : UnlockedPosition);
    }
    isLocked = value;
}
