#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"

class ColorVariationData;

// The colour variations of every part, gathered once from the variation table when the main
// scene starts, and the rule of whether the user may use one.
class ColorVariationManager : public engine::Component {
  public:
    const char* TypeName() const override { return "ColorVariationManager"; }

    // The variations of the part with TypeId `partsTypeId`, or null when it has none.
    const std::vector<const ColorVariationData*>* GetData(int32_t partsTypeId) const;
    // True when the user may use the variation: it is owned, or it is one that need not be.
    static bool HasColor(const ColorVariationData& colorData);
};
