/*
 * Passes the engine's frame start and shutdown on to KeyboardFocus.
 */
#include "game/focus/FocusModule.h"
#include "game/focus/KeyboardFocus.h"

REGISTER_ENGINE_MODULE(FocusModule);

void FocusModule::BeginFrame() { KeyboardFocus::FrameStart(); }

void FocusModule::Shutdown() { KeyboardFocus::Reset(); }
