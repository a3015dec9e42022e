#pragma once

#include <array>
#include <string>

#include "data/BackgroundType.h"
#include "editor_ui/SubMenuTab.h"

// The category buttons of the background catalogue: pictures, letters, objects, text boxes.
class BackgroundTab : public SubMenuTab {
  public:
    const char* TypeName() const override { return "BackgroundTab"; }

    // The icons of the four buttons, in category order.
    std::array<std::string, BackgroundTypeCount> menuIconNames;

    // The category icons, and one button per background item type with its unviewed new rows.
    void Initialize() override;
    // The background item type of an id; -1 without a row.
    int32_t GetEnumTypeValue(int32_t typeId) const override;
};
