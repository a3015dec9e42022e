/*
 * Enforces a single choice among toggles that register themselves when enabled and leave when
 * disabled. A toggle turning on calls NotifyToggleOn, which switches the others off; Start repairs
 * whatever state the layout left. Toggles are held by weak handles, and lookups skip the expired
 * ones.
 */
#include "engine/widgets/ToggleGroup.h"

#include <algorithm>

#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/widgets/Toggle.h"

namespace engine {

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // Toggles() returns a new list, so a listener that makes a toggle join or leave does not
    // disturb this loop.
    for (Toggle* t : Toggles())
        if (t != toggle) {
            // Set directly: the group decides here, the other toggle must not re-ask it.
            if (!t->isOn) continue;
            t->isOn = false;
            t->UpdateGraphic();
            if (notify) t->onValueChanged.Invoke(false);
        }
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (!toggle) return;
    // Expired handles are dropped here, and a toggle already listed is not added twice.
    std::erase_if(toggles, [](const WeakHandle<Toggle>& h) { return !h; });
    if (std::none_of(toggles.begin(), toggles.end(), [&](auto& h) { return h.Get() == toggle; }))
        toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(toggles, [&](const WeakHandle<Toggle>& h) { return !h || h.Get() == toggle; });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (auto& h : toggles)
        if (Toggle* t = h.Get()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->IsOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allowed = allowSwitchOff;
    // Lifted for the loop, since Toggle::Set would otherwise turn the last toggle back on; the
    // group's own setting is restored afterwards.
    allowSwitchOff = true;
    for (Toggle* t : Toggles()) t->Set(false, notify);
    allowSwitchOff = allowed;
}

// Order of joining decides: with A off and B and C on, B stays on and C goes off. An empty group
// is left alone, and several on are reduced to one even when switching off is allowed.
void ToggleGroup::EnsureValidState() {
    const std::vector<Toggle*> all = Toggles();
    const std::vector<Toggle*> on = ActiveToggles();
    if (!allowSwitchOff && on.empty() && !all.empty()) {
        all.front()->SetIsOn(true);
        return;
    }
    if (on.size() > 1) NotifyToggleOn(on.front());
}

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(ToggleGroup, "", {{"allowSwitchOff", Bool}})

void ToggleGroup::Configure(const nlohmann::json& f, LayoutBinder&) {
    allowSwitchOff = LayoutBinder::Bool(f, "allowSwitchOff", allowSwitchOff);
}

void ToggleGroup::Start() {
    EnsureValidState();
}

MIMBREL_REGISTER_COMPONENT(ToggleGroup)

}  // namespace engine
