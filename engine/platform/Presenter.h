#pragma once
// Shows a picture drawn in memory by our own blitter in the window: on the
// desktop copied to the window's surface, in a page put on its canvas.
#include <SDL.h>

bool ShowPicture(SDL_Window* window, SDL_Surface* picture);
