#pragma once

#include <optional>
#include <string_view>

#include "engine/tween/Ease.h"

namespace engine {

// Evaluates easing curves (the curves come from the tweeny library).
class Easing {
  public:
    // The eased progress for linear progress t in 0..1; exactly 0 at t <= 0 and 1 at t >= 1.
    static float Evaluate(Ease ease, float t);
    // The ease named like the enumerator ("OutQuad", "InOutBounce"), or nothing.
    static std::optional<Ease> Parse(std::string_view name);
};

}  // namespace engine
