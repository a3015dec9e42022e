#pragma once

#include <string>

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/scene/Component.h"

// Sits on the capsule's animated object and hears its clips' "OnEnd" event: the capsule has
// opened, and whichever result popup is open shows its window.
class RandomBoxAnimationEventListener : public engine::Component,
                                        public engine::IAnimationEventReceiver {
  public:
    // The event name the capsule clips call at their end.
    static constexpr const char* EndEvent = "OnEnd";

    const char* TypeName() const override { return "RandomBoxAnimationEventListener"; }

    // Calls OnEnd for the end event.
    bool OnAnimationEvent(const std::string& name, const std::string& arg) override;
    // Tells the open result popups that the capsule animation ended.
    void OnEnd();
};
