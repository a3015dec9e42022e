#pragma once

#include "engine/widgets/Event.h"
#include "engine/widgets/Selectable.h"

namespace engine {

class ToggleGroup;

// An on/off switch: a click flips it, its check graphic shows while it is on, and in a toggle
// group turning it on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler {
  public:
    const char* TypeName() const override { return "Toggle"; }

    bool IsOn() const { return isOn; }
    // Sets the state and reports it when it changed (a group may keep the last one on).
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    // The graphic shown while on (enabled) and hidden while off (disabled), or null.
    Graphic* CheckGraphic() const { return graphic.Get(); }
    void SetCheckGraphic(Graphic* g);
    ToggleGroup* Group() const { return group.Get(); }
    // Joins a group (null: none); an on toggle joining turns the group's others off.
    void SetGroup(ToggleGroup* g);

    // Listeners for a changed state.
    Event<bool> onValueChanged;

    void OnPointerClick(PointerEventData& e) override;

    // Reads the Selectable fields and isOn, graphic (a node with a graphic) and group (a node
    // with a ToggleGroup).
    void Configure(const nlohmann::json& fields, LayoutBinder& binder) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void UpdateGraphic();
    void JoinGroup();

    bool isOn = true;
    WeakHandle<Graphic> graphic;
    WeakHandle<ToggleGroup> group;
};

}  // namespace engine
