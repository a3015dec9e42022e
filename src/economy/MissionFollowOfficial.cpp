/*
 * Passes the go-to on as a shell event without touching any screen.
 */
#include "economy/MissionFollowOfficial.h"

#include "app/ShellEvents.h"

void MissionFollowOfficial::OnGoto() {
    ShellEvents::OfficialPageAsked.Publish(Signal{});
}
