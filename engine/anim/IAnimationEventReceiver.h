#pragma once

#include <string>

namespace engine {

// Implemented by components that handle animation events of an animator on their node. The
// animator offers each event to every receiver on its node in component order.
class IAnimationEventReceiver {
  public:
    virtual ~IAnimationEventReceiver() = default;
    // Handles the event `name` with its text argument; returns true when it was this
    // receiver's event.
    virtual bool OnAnimationEvent(const std::string& name, const std::string& arg) = 0;
};

}  // namespace engine
