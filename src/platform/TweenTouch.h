#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"

namespace engine {
class Image;
}

// The touch ripple's rings: an inner dot that shrinks away while an outer ring grows and fades.
//
// Layout fields: "effect1" (the inner dot), "effect2" (the outer ring), nodes with an image.
class TweenTouch : public engine::Component {
  public:
    // Scales and timings of one ripple.
    static constexpr float DotShrinkSeconds = 0.4f;
    static constexpr float RingStartScale = 0.5f;
    static constexpr float RingEndScale = 1.8f;
    static constexpr float RingGrowSeconds = 0.6f;
    static constexpr float RingFadeStart = 0.2f;
    static constexpr float RingFadeSeconds = 0.4f;

    const char* TypeName() const override { return "TweenTouch"; }

    // The inner dot and the outer ring.
    engine::WeakHandle<engine::Image> effect1;
    engine::WeakHandle<engine::Image> effect2;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Stops a running ripple and plays it again from the start.
    void PlayTween();
    // Stops its tweens.
    void OnDestroy() override;
};
