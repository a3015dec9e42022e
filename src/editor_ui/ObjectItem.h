#pragma once

#include <cstdint>
#include <string>

#include "editor_ui/Item.h"

class Background;
class BackgroundData;

// A catalogue widget for a letter or an object: places it on the editing background, in a
// random palette colour for letters, and sells priced ones for cookies.
class ObjectItem : public Item {
  public:
    // Scale of an object icon in the reward popup.
    static constexpr float RewardIconScale = 1.0f;

    const char* TypeName() const override { return "ObjectItem"; }

    // The row, or none.
    const BackgroundData* tableData = nullptr;

    void Initialize(int32_t enumType, int32_t id, const std::string& spriteName,
                    bool isGradationColor) override;
    // Base marks, then the price and new marks of the row.
    void ResetStatus() override;
    // Viewed state, then buys, or places the item.
    void OnClicked() override;
    // New while the item was obtained and not yet looked at, or flagged and never viewed.
    bool IsViewedItem(int32_t id, bool isNewItem) const override;
    void PurchaseItemWithCookie() override;
    void GetItemWithCookie() override;
    // Ownership, then the reward popup with the item's icon.
    void OnPurchase() override;

  protected:
    // The main scene's editing background, or null.
    static Background* EditingBackground();
    // Clears the viewed state and, when the item is not owned, starts the purchase; true when
    // the item may be applied.
    bool ViewAndCheckOwned();
};
