#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on; unless switching off is allowed, exactly one stays on.
class ToggleGroup : public Component {
  public:
    const char* TypeName() const override { return "ToggleGroup"; }

    // Whether the on toggle may be clicked off, leaving none on.
    bool AllowSwitchOff() const { return allowSwitchOff; }
    void SetAllowSwitchOff(bool v) { allowSwitchOff = v; }

    // Called by a toggle that turned on: every other toggle of the group turns off.
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // The registered toggles, in the order they joined.
    std::vector<Toggle*> Toggles() const;
    bool AnyTogglesOn() const;
    // The toggles that are on.
    std::vector<Toggle*> ActiveToggles() const;
    // Turns every toggle off, even when switching off is not allowed.
    void SetAllTogglesOff(bool notify = true);
    // Makes the state valid: without switching off, one toggle on (the first one on, or the
    // first toggle when none is).
    void EnsureValidState();

    // Reads allowSwitchOff.
    void Configure(const nlohmann::json& fields, LayoutBinder& binder) override;
    void Start() override;

  private:
    bool allowSwitchOff = false;
    std::vector<WeakHandle<Toggle>> toggles;
};

}  // namespace engine
