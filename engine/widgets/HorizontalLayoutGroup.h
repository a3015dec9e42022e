#pragma once

#include "engine/widgets/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Lays its children out in one row, from left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    const char* TypeName() const override { return "HorizontalLayoutGroup"; }

  protected:
    bool IsVertical() const override { return false; }
};

}  // namespace engine
