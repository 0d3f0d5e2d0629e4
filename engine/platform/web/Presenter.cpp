#include "engine/platform/Presenter.h"

#include <emscripten.h>

// The page's script puts the pixels (ARGB words: B, G, R, A in memory) on
// the canvas, whose size SDL keeps at the window's in device pixels.
EM_JS(int, PutOnCanvas, (const void* pixels, int width, int height, int pitch),
      { return Module["showPicture"](pixels, width, height, pitch) ? 1 : 0; });

bool ShowPicture(SDL_Window*, SDL_Surface* picture) {
    if (SDL_MUSTLOCK(picture) && SDL_LockSurface(picture) != 0) return false;
    const bool shown = PutOnCanvas(picture->pixels, picture->w, picture->h, picture->pitch) != 0;
    if (SDL_MUSTLOCK(picture)) SDL_UnlockSurface(picture);
    if (!shown) SDL_SetError("the canvas cannot show the picture");
    return shown;
}

// The canvas takes the whole picture at once: one upload costs less than
// one per rectangle.
bool ShowPictureRects(SDL_Window* window, SDL_Surface* picture, const std::vector<SDL_Rect>&) {
    return ShowPicture(window, picture);
}
