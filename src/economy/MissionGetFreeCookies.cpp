/*
 * Turns the go-to into a store request that carries the cookie tab.
 */
#include "economy/MissionGetFreeCookies.h"

void MissionGetFreeCookies::OnGoto() {
    ShellEvents::StoreAsked.Publish(StoreTab::Cookie);
}
