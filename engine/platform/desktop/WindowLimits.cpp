/*
 * Hands the window's minimum size to SDL, which applies it.
 */
#include "engine/platform/WindowLimits.h"

void LimitWindowSize(SDL_Window* window, int minWidth, int minHeight) {
    SDL_SetWindowMinimumSize(window, minWidth, minHeight);
}
