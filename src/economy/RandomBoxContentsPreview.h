#pragma once

#include <cstdint>

#include "character/ColorVariationSelector.h"
#include "engine/scene/WeakHandle.h"

class Character;
class PartsData;
class UIButton;

// The preview beside the random box's contents list: a character wearing one part, and the
// strip of all the part's colour variations (held or not) to try it on in each.
//
// Layout fields (node names): those of ColorVariationSelector, "character" (a Character),
// "closeButton" (a UIButton).
class RandomBoxContentsPreview : public ColorVariationSelector {
  public:
    const char* TypeName() const override { return "RandomBoxContentsPreview"; }

    engine::WeakHandle<Character> character;
    UIButton* closeButton = nullptr;
    // The previewed part's row, or none.
    const PartsData* partsData = nullptr;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // The selector's wake, the close button, then hidden.
    void Awake() override;

    // Shows the part with TypeId `partTypeId` in its first variation, with every variation to
    // pick; a part without a row is logged and the preview stays as it was.
    void Open(int32_t partTypeId);
    // Hides the preview.
    void Close();
    // Selects the swatch and puts the part on in its variation.
    void OnSelectedColor(ColorVariationIcon* colorIcon) override;

  private:
    // The preview character wearing only the part in `colorVariationId`.
    void Wear(int32_t colorVariationId);
};
