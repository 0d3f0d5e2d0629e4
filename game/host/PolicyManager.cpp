/*
 * Registers the privacy policy button; its behaviour comes from the header and
 * PublisherButtonManager.
 */
#include "game/host/PolicyManager.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(PolicyManager);
