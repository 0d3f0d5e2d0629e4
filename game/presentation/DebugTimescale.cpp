/*
 * Registers a component that adds no fields or behaviour of its own.
 */
#include "game/presentation/DebugTimescale.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(DebugTimescale);
