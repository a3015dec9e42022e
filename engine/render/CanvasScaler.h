#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

// Sets the scale factor of the root canvas on its node from the screen size: a reference
// resolution and a weight between matching width (0) and height (1), blended in log space:
// factor = exp(lerp(log(w / refW), log(h / refH), match)).
class CanvasScaler : public Component {
  public:
    const char* TypeName() const override { return "CanvasScaler"; }

    Vec2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vec2 r) { referenceResolution = r; }
    float MatchWidthOrHeight() const { return match; }
    void SetMatchWidthOrHeight(float m) { match = m; }
    // The scale factor for a screen of `screenSize` pixels.
    float ScaleFactorFor(Vec2 screenSize) const;

    void Configure(const nlohmann::json& fields, LayoutBinder& binder) override;

  private:
    Vec2 referenceResolution{1920, 1080};
    float match = 0.5f;
};

}  // namespace engine
