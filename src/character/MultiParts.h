#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "character/Parts.h"

// A layer that shows any number of parts of its slot at once: one child image per part,
// stacked in the order they were put on (the last on top). Images of parts taken off wait
// hidden for reuse.
class MultiParts : public Parts {
  public:
    const char* TypeName() const override { return "MultiParts"; }
    // Suffix of the child images' node names (the Deco layer's children are "DecoItem").
    static constexpr const char* ItemSuffix = "Item";

    // Hidden child images ready for reuse, oldest first.
    std::vector<engine::WeakHandle<engine::Image>> extraItems;
    // The colour-variation id of each child image that has one, in the order they were given.
    std::vector<std::pair<engine::WeakHandle<engine::Image>, int32_t>> colorDatas;
    // The parts shown with the child image of each, in the order they were put on.
    std::vector<std::pair<const PartsData*, engine::WeakHandle<engine::Image>>> partsDatas;

    // The values of colorDatas in order (only coloured images contribute).
    std::vector<int32_t> ColorVariationIds() const override;
    // The TypeId of every part shown, in the order they were put on.
    std::vector<int32_t> PartsIds() const override;

    // Drops the layer's own image: the parts are drawn by child images.
    void Awake() override;
    bool SetParts(const PartsData& data, int32_t colorVariationId) override;
    void ResetParts() override;
    bool IsEquipItem(int32_t itemId) const override;
    // The colour-variation id of the shown part `itemId`; 0 when not shown or not coloured.
    int32_t GetEquipItemColorId(int32_t itemId) const override;
    SlotState GetSlotState() const override;
    void SetSlotState(const SlotState& state) override;

    // The child image for a new part showing `spriteName`: a pooled one moved on top, or a new
    // child filling the layer's rectangle.
    engine::Image* CreateItem(const std::string& spriteName);

  private:
    // Shows `data` in a new child image on top, without a colour variation.
    engine::Image* PutOn(const PartsData& data);
    // The entry of `item` in colorDatas, or end.
    std::vector<std::pair<engine::WeakHandle<engine::Image>, int32_t>>::iterator ColorEntry(
        const engine::Image* item);
    // The entry of the part with TypeId `itemId` in partsDatas, or end.
    std::vector<std::pair<const PartsData*, engine::WeakHandle<engine::Image>>>::const_iterator
    PartEntry(int32_t itemId) const;
};
