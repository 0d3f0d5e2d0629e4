#pragma once
// The smallest size the player may give the window. On the desktop it is the
// smallest the game's screens are laid out for. A page's canvas is as large
// as the page makes it, counted in CSS pixels (a phone's is far narrower than
// a desktop's smallest window, with several device pixels to each), so a page
// sets none: the picture is drawn at the canvas's own device pixels, sharp,
// where a minimum would make it larger than the canvas and the browser would
// shrink it, blurred.
#include <SDL.h>

void LimitWindowSize(SDL_Window* window, int minWidth, int minHeight);
