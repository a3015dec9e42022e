#pragma once

#include "engine/scene/WeakHandle.h"
#include "platform/UIButton.h"

namespace engine {
class Node;
}

// An on/off button whose state is its look: a click while the on look shows runs onDisabled
// and shows the off look, otherwise it runs onEnabled and shows the on look.
//
// Layout fields: "disable", "enable" (the nodes of the off and the on look).
class ToggleButton : public UIButton {
  public:
    const char* TypeName() const override { return "ToggleButton"; }

    // Run when a click switches the toggle off or on.
    Action onDisabled;
    Action onEnabled;
    // The off and the on look.
    engine::WeakHandle<engine::Node> disable;
    engine::WeakHandle<engine::Node> enable;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Runs onPointerClick, then switches the toggle and runs its action.
    void OnPointerClick(engine::PointerEventData& eventData) override;

    // Shows the on or the off look; no action runs.
    void OnEnabled();
    void OnDisabled();
    // True while the on look shows.
    bool IsOn() const;
};
