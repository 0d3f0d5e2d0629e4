/*
 * Registers the module and hands its content step to AnimatorControllers::LoadAll.
 */
#include "engine/anim/AnimModule.h"
#include "engine/anim/AnimatorControllers.h"

REGISTER_ENGINE_MODULE(AnimModule);

void AnimModule::LoadContent(std::vector<std::string>& errors) { AnimatorControllers::LoadAll(errors); }
