#pragma once

#include "editor_ui/TabMenuButton.h"

// The main menu's character button: selected, the main menu has the sub-menu show
// the character slot list.
//
// Layout fields (node names): "selectedImage", "newMark" (an image), "partsTab" (a PartsTab).
class CharacterButton : public TabMenuButton {
  public:
    const char* TypeName() const override { return "CharacterButton"; }

    // The part categories.
    SubMenuTab* partsTab = nullptr;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    SubMenuTab* Tab() const override { return partsTab; }
};
