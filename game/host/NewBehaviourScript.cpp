/*
 * Marks its object on Start to survive scene loads.
 */
#include "game/host/NewBehaviourScript.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

REGISTER_COMPONENT(NewBehaviourScript);

void NewBehaviourScript::Start() { World::DontDestroyOnLoad(&gameObject()); }
