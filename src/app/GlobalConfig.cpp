/*
 * Enters GlobalConfig in the component registry; its behaviour sits in the header.
 */
#include "app/GlobalConfig.h"

#include "engine/layout/ComponentRegistry.h"

MIMBREL_REGISTER_COMPONENT(GlobalConfig)
