#pragma once

#include "engine/scene/Component.h"

// The opening motion of a popup's panel: each time the panel is shown it grows from a little
// below its size to its size with a small overshoot.
class PopupOpenTween : public engine::Component {
  public:
    // Scale the panel starts from, and the length of the motion in seconds.
    static constexpr float StartScale = 0.82f;
    static constexpr float Seconds = 0.28f;

    const char* TypeName() const override { return "PopupOpenTween"; }

    // Starts the motion.
    void OnEnable() override;
    // Stops it and leaves the panel at its size.
    void OnDisable() override;
};
