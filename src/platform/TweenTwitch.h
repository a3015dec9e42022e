#pragma once

#include "engine/scene/Component.h"

// Makes its node twitch every few seconds: after a pause it rocks to and fro about the view
// axis and comes back to rest, endlessly.
class TweenTwitch : public engine::Component {
  public:
    // The pause before each twitch, the swing and the length of one whole cycle.
    static constexpr float PauseSeconds = 2;
    static constexpr float SwingDegrees = 20;
    static constexpr float CycleSeconds = 4.1f;

    const char* TypeName() const override { return "TweenTwitch"; }

    // Starts the endless twitch.
    void Start() override;
    // Stops it.
    void OnDestroy() override;
};
