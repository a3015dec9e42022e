#pragma once

#include "engine/core/Vec2.h"

namespace engine {

// Stage of a touch in the current frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as the current frame sees it. Positions are logical screen pixels
// with the origin at the lower-left corner, y up.
struct Touch {
    // Finger id: 0 for the mouse while its button is down, touch fingers count from 1.
    int fingerId = 0;
    Vec2 position;
    // Movement since the previous frame.
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
