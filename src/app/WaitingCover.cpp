/*
 * Registers the waiting cover as a component; its behaviour comes from Popup.
 */
#include "app/WaitingCover.h"

#include "engine/layout/ComponentRegistry.h"

MIMBREL_REGISTER_COMPONENT(WaitingCover)
