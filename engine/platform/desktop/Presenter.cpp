/*
 * Copies a software picture into the window's own surface and then asks SDL to show it, whole or
 * by changed rectangles.
 */
#include "engine/platform/Presenter.h"

bool ShowPicture(SDL_Window* window, SDL_Surface* picture) {
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    if (!shown) return false;
    // Copied as it is: the picture's alpha says nothing about the window.
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    return SDL_BlitSurface(picture, nullptr, shown, nullptr) == 0 && SDL_UpdateWindowSurface(window) == 0;
}

bool ShowPictureRects(SDL_Window* window, SDL_Surface* picture, const std::vector<SDL_Rect>& changed) {
    // Fetched again on each call, because resizing the window invalidates the surface SDL gave
    // before.
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    if (!shown) return false;
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    for (SDL_Rect r : changed) {
        // SDL writes the clipped rectangle back through the destination argument, so that gets its
        // own copy.
        SDL_Rect to = r;
        if (SDL_BlitSurface(picture, &r, shown, &to) != 0) return false;
    }
    return SDL_UpdateWindowSurfaceRects(window, changed.data(), int(changed.size())) == 0;
}
