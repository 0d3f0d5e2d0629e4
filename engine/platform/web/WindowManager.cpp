#include "engine/platform/WindowManager.h"

// The page takes the canvas to full screen and back.
bool WindowIsManaged(SDL_Window*) { return true; }
