#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

// Sets the scale factor of the root canvas on its node from the screen size and a reference
// resolution. MatchWidthOrHeight blends matching width (0) and height (1) in log space:
// factor = exp(lerp(log(w / refW), log(h / refH), match)). Expand takes the smaller of the two
// ratios, so the canvas is never smaller than the reference on either side: at any screen shape
// a layout made for the reference fits, and stretching anchors take up the extra room.
class CanvasScaler : public Component {
  public:
    // How the scale factor follows the screen.
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

    const char* TypeName() const override { return "CanvasScaler"; }

    Vec2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vec2 r) { referenceResolution = r; }
    float MatchWidthOrHeight() const { return match; }
    void SetMatchWidthOrHeight(float m) { match = m; }
    ScreenMatchMode GetScreenMatchMode() const { return mode; }
    void SetScreenMatchMode(ScreenMatchMode m) { mode = m; }
    // The scale factor for a screen of `screenSize` pixels.
    float ScaleFactorFor(Vec2 screenSize) const;

    // Reads reference, match and screenMatchMode ("MatchWidthOrHeight" or "Expand").
    void Configure(const nlohmann::json& fields, LayoutBinder& binder) override;

  private:
    Vec2 referenceResolution{1920, 1080};
    float match = 0.5f;
    ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight;
};

}  // namespace engine
