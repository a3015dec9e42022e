#pragma once

#include "engine/scene/WeakHandle.h"
#include "platform/ColorTintButton.h"

class MainMenu;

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
    // Becomes the main menu's selected button.
    virtual void OnSelected(MainMenu* mainMenu);
    // Hides the selection mark.
    virtual void OnDeselected();
    // Updates the button's marks.
    virtual void Refresh() {}
};
