#pragma once

#include "data/BackgroundType.h"
#include "editor_ui/Items.h"

// The background catalogue: lists the pictures, letters, objects or text boxes that the user
// may use.
class BackgroundItems : public Items {
  public:
    const char* TypeName() const override { return "BackgroundItems"; }

    // The background item type listed.
    BackgroundType SelectedBackgroundType() const {
        return static_cast<BackgroundType>(currentEnumTypeValue);
    }

    // Tells the sub-menu, then lists the category's rows.
    void ShowItems(int32_t enumTypeValue) override;
    // Letters, objects and text boxes may be placed one after another.
    bool IsMultiSelectable() const override;
    // Nothing here is taken away by a second tap.
    bool IsResetable() const override { return false; }
};
