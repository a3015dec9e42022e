#pragma once

#include <functional>

#include "engine/scene/WeakHandle.h"
#include "platform/ColorTintButton.h"

namespace engine {
class LayoutBinder;
class Node;
}  // namespace engine

// A button of the main menu with a mark shown while it is the selected one.
//
// Layout fields (node names): "selectedImage".
class MainMenuButton : public ColorTintButton {
  public:
    const char* TypeName() const override { return "MainMenuButton"; }

    // Shown while the button is selected.
    engine::WeakHandle<engine::Node> selectedImage;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;

    // Sets up the button when the main menu starts.
    virtual void Initialize() {}
    // Set by the main menu: run when the button has become the selected one.
    std::function<void()> onSelected;

    // Shows the selection mark, then runs onSelected.
    void OnSelected();
    // Hides the selection mark.
    virtual void OnDeselected();
    // Updates the button's marks.
    virtual void Refresh() {}
};
