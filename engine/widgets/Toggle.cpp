/*
 * Holds an on/off state, shows it by enabling a check graphic, and lets an optional group overrule
 * a change. Clicks and setters go through Set, which consults the group before it redraws and
 * notifies. Configure stores the initial state silently; OnEnable then joins the group and shows
 * the result.
 */
#include "engine/widgets/Toggle.h"

#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Graphic.h"
#include "engine/widgets/ToggleGroup.h"

namespace engine {

void Toggle::SetCheckGraphic(Graphic* g) {
    graphic = g;
    UpdateGraphic();
}

void Toggle::SetGroup(ToggleGroup* g) {
    // Leaves the old group first, so that it no longer counts or switches this toggle.
    if (ToggleGroup* old = group.Get()) old->UnregisterToggle(this);
    group = g;
    JoinGroup();
}

void Toggle::JoinGroup() {
    ToggleGroup* g = group.Get();
    // An inactive toggle only remembers its group; OnEnable calls this again to join.
    if (!g || !IsActiveAndEnabled()) return;
    g->RegisterToggle(this);
    if (isOn) g->NotifyToggleOn(this);
}

void Toggle::Set(bool v, bool notify) {
    if (isOn == v) return;
    const bool before = isOn;
    // Stored before the group is asked, because AnyTogglesOn reads it. If this was the last one on
    // and must stay, it is put back to true, equals `before` again, and no change is reported.
    isOn = v;
    ToggleGroup* g = group.Get();
    if (g && g->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // The last toggle on stays on unless the group lets it go.
        if (isOn || (!g->AnyTogglesOn() && !g->AllowSwitchOff())) {
            isOn = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    UpdateGraphic();
    if (notify && isOn != before) onValueChanged.Invoke(isOn);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(Toggle, "Selectable", {{"isOn", Bool}, {"graphic", Node}, {"group", Node}})

void Toggle::Configure(const nlohmann::json& f, LayoutBinder& binder) {
    Selectable::Configure(f, binder);
    isOn = LayoutBinder::Bool(f, "isOn", isOn);
    if (f.contains("graphic")) graphic = binder.Find<Graphic>(f, "graphic");
    if (f.contains("group")) group = binder.Find<ToggleGroup>(f, "group");
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    JoinGroup();
    UpdateGraphic();
}

void Toggle::OnDisable() {
    // While disabled, the toggle does not count as the group's one on.
    if (ToggleGroup* g = group.Get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

MIMBREL_REGISTER_COMPONENT(Toggle)

}  // namespace engine
