#pragma once

#include "editor_ui/SubMenuTab.h"

// The category buttons of the part catalogue, one per part type.
class PartsTab : public SubMenuTab {
  public:
    // Position of the outer-wear button.
    static constexpr int OuterButtonIndex = 8;

    const char* TypeName() const override { return "PartsTab"; }

    // One button per part type with that type's unviewed new rows.
    void Initialize() override;
    // The part type of a part id, or of a variation id's part; -1 without a row.
    int32_t GetEnumTypeValue(int32_t typeId) const override;
    // Clicks the outer-wear button.
    void SelectOuterCategory();
};
