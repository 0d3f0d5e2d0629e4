#include "engine/platform/Presenter.h"

bool ShowPicture(SDL_Window* window, SDL_Surface* picture) {
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    if (!shown) return false;
    // Copied as it is: the picture's alpha says nothing about the window.
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    return SDL_BlitSurface(picture, nullptr, shown, nullptr) == 0 && SDL_UpdateWindowSurface(window) == 0;
}
