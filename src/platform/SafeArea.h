#pragma once

#include "engine/scene/Component.h"

// Fits its panel into the horizontal safe area of the screen (notches and rounded corners):
// when it starts, the panel's horizontal anchors become the safe area's left and right edges as
// fractions of the screen width. The vertical anchors stay as they are.
class SafeArea : public engine::Component {
  public:
    const char* TypeName() const override { return "SafeArea"; }

    // Applies the safe area of the screen.
    void Start() override;
    // Applies a safe area from `xMin` spanning `width` pixels of a screen `screenWidth` wide.
    void Apply(float xMin, float width, float screenWidth);
};
