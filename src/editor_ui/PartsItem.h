#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor_ui/Item.h"

class ColorVariationData;
class ColorVariationManager;
class PartsData;

// A catalogue widget for one part: puts the part on or takes it off the editing character,
// opens the colour-variation strip for parts with variations, and sells priced parts for
// cookies.
class PartsItem : public Item {
  public:
    const char* TypeName() const override { return "PartsItem"; }

    // The colour variation chosen for the part; 0 when none is chosen.
    int32_t SelectedColorVariationId() const { return selectedColorVariationId; }
    // The main scene's variation lists.
    ColorVariationManager* colorVariationManager = nullptr;
    // The part's table row, or none (a skin widget finds none).
    const PartsData* tableData = nullptr;

    // The part has colour-variation rows.
    bool IsColorVariation() const;

    // Looks the row of `id` up, then as below.
    void Initialize(int32_t enumType, int32_t id, const std::string& spriteName,
                    bool isGradationColor) override;
    // Shows the table row `row` (null: none), which the caller already holds.
    void Initialize(int32_t enumType, int32_t id, const std::string& spriteName,
                    bool isGradationColor, const PartsData* row);
    // Base marks, then the price and new marks of the row.
    void ResetStatus() override;
    // Viewed state, then buys, or puts on / takes off the part.
    void OnClicked() override;
    // New while the part or any of its variations was obtained and not yet looked at.
    bool IsViewedItem(int32_t id, bool isNewItem) const override;
    void PurchaseItemWithCookie() override;
    void GetItemWithCookie() override;
    // Ownership, the first variation, and the reward popup.
    void OnPurchase() override;

    // The colour strip picked a variation: a different one is put on at once.
    void OnSelectedVariationColor(int32_t colorVariationId);
    // Opens the colour strip for this widget with `colorVariationId` selected.
    void OpenColorSelector(int32_t colorVariationId);
    // The part is sold in the store.
    bool IsShopItem() const;

  private:
    // Opens the colour strip with `colorVariationId` selected among `rows`, the picked one
    // coming back to OnSelectedVariationColor while this widget lives.
    void OpenColorSelector(int32_t colorVariationId,
                           const std::vector<const ColorVariationData*>& rows);
    // The part's variation rows, empty when it has none.
    std::vector<const ColorVariationData*> Variations() const;

    int32_t selectedColorVariationId = 0;
};
