#pragma once

#include "engine/widgets/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Lays its children out in one column, from the top down.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    const char* TypeName() const override { return "VerticalLayoutGroup"; }

  protected:
    bool IsVertical() const override { return true; }
};

}  // namespace engine
