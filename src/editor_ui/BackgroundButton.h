#pragma once

#include "editor_ui/TabMenuButton.h"

// The main menu's background button: selected, the main menu has the sub-menu show
// the background slot list.
//
// Layout fields (node names): "selectedImage", "newMark" (an image), "backgroundTab" (a
// BackgroundTab).
class BackgroundButton : public TabMenuButton {
  public:
    const char* TypeName() const override { return "BackgroundButton"; }

    // The background item categories.
    SubMenuTab* backgroundTab = nullptr;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    SubMenuTab* Tab() const override { return backgroundTab; }
};
