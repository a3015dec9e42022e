/*
 * Passes the go-to on as a share request to the shell.
 */
#include "economy/MissionShareCharacter.h"

#include "app/ShellEvents.h"

void MissionShareCharacter::OnGoto() {
    ShellEvents::ShareAsked.Publish(Signal{});
}
