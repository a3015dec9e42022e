#pragma once

#include "data/PartType.h"
#include "editor_ui/Items.h"

class PartsData;

// The part catalogue: lists the parts of one part type that the user may use, or the skin
// presets, and marks what the editing character wears.
class PartsItems : public Items {
  public:
    const char* TypeName() const override { return "PartsItems"; }

    // The part type listed.
    PartType SelectedPartType() const { return static_cast<PartType>(currentEnumTypeValue); }

    // Tells the sub-menu, then lists the skins or the category's parts.
    void ShowItems(int32_t enumTypeValue) override;
    // Deco, accessories and back items may be worn several at once.
    bool IsMultiSelectable() const override;
    // Every part type but skin can be taken off.
    bool IsResetable() const override;

    // The row is listed: boutique rows once won (or when sold as a package), attendance,
    // random-box and friendship rows once owned.
    static bool IsListed(const PartsData& row);

  private:
    // Lists the 29 skin presets and marks the character's skin.
    void ShowSkins();
};
