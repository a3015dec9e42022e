#pragma once

#include <cstdint>
#include <vector>

#include "character/Parts.h"

// A layer that shows at most one part of its slot; also the renderer of the fixed body layers.
class SingleParts : public Parts {
  public:
    const char* TypeName() const override { return "SingleParts"; }

    // The part shown, or none.
    const PartsData* partsData = nullptr;
    // The colour variation last chosen; 0 for the painted colours.
    int32_t selectedColorVariationId = 0;

    // Exactly one value: selectedColorVariationId.
    std::vector<int32_t> ColorVariationIds() const override;
    // The shown part's TypeId, or nothing.
    std::vector<int32_t> PartsIds() const override;
    // True when the part shown is hair that takes a two-colour gradient for this user.
    bool IsGradaitionColor() const override;

    bool SetParts(const PartsData& data, int32_t colorVariationId) override;
    void ResetParts() override;
    bool IsEquipItem(int32_t itemId) const override;
    // selectedColorVariationId, whichever item is asked about.
    int32_t GetEquipItemColorId(int32_t itemId) const override;
    SlotState GetSlotState() const override;
    void SetSlotState(const SlotState& state) override;
};
