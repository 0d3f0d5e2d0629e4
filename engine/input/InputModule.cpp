/*
 * Registers the module and passes its frame start to Input.
 */
#include "engine/input/InputModule.h"

#include "engine/input/Input.h"

REGISTER_ENGINE_MODULE(InputModule);

void InputModule::BeginFrame() { Input::BeginFrame(); }
