#pragma once

#include "engine/scene/Component.h"

// The slow endless turn of the light rays behind a reward while they are shown.
class RewardShineSpin : public engine::Component {
  public:
    // Seconds of one full turn.
    static constexpr float TurnSeconds = 18.0f;

    const char* TypeName() const override { return "RewardShineSpin"; }

    // Starts turning from the upright position.
    void OnEnable() override;
    // Stops turning.
    void OnDisable() override;
};
