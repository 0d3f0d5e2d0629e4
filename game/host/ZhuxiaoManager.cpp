/*
 * Registers the component; its behaviour is inline in the header and its base.
 */
#include "game/host/ZhuxiaoManager.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(ZhuxiaoManager);
