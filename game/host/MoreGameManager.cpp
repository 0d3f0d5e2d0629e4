/*
 * Registers the more games button; its behaviour comes from the header and PublisherButtonManager.
 */
#include "game/host/MoreGameManager.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(MoreGameManager);
