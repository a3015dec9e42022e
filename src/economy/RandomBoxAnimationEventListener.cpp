/*
 * Passes the capsule clip's end event on to the result popup that is open and reports other events
 * as not handled.
 */
#include "economy/RandomBoxAnimationEventListener.h"

#include "economy/RandomBoxMultiResult.h"
#include "economy/RandomBoxResult.h"
#include "engine/layout/ComponentRegistry.h"

MIMBREL_REGISTER_COMPONENT(RandomBoxAnimationEventListener)

bool RandomBoxAnimationEventListener::OnAnimationEvent(const std::string& name,
                                                       const std::string&) {
    if (name != EndEvent) return false;
    OnEnd();
    return true;
}

void RandomBoxAnimationEventListener::OnEnd() {
    // Each popup is checked on its own, so an end event with neither open does nothing.
    if (RandomBoxResult* single = RandomBoxResult::Instance(); single && single->IsOpened())
        single->OnAnimationEnd();
    if (RandomBoxMultiResult* multi = RandomBoxMultiResult::Instance(); multi && multi->IsOpened())
        multi->OnAnimationEnd();
}
