#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

// Spins its node clockwise at a constant speed while enabled.
class TweenRotate : public engine::Component {
  public:
    // Degrees turned per second of frame time.
    static constexpr float DegreesPerSecond = 180;

    const char* TypeName() const override { return "TweenRotate"; }

    // Starts the spin.
    void OnEnable() override;
    // Stops the spin.
    void OnDisable() override;

  private:
    // Turns the node once per frame at the end of the frame.
    engine::Routine Spin();

    engine::RoutineRef spin;
};
