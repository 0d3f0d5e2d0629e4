/*
 * Sets no limit here: the window and both sizes are ignored.
 */
#include "engine/platform/WindowLimits.h"

void LimitWindowSize(SDL_Window*, int, int) {}
