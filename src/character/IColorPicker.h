#pragma once

#include "engine/core/Color.h"

// A picker that owns colour sliders: told the colour the sliders stand for whenever it changes.
class IColorPicker {
  public:
    virtual ~IColorPicker() = default;
    // The sliders now stand for `selectedColor`.
    virtual void Refresh(const engine::Color& selectedColor) = 0;
};
