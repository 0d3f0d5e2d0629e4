#pragma once
// Shows a picture drawn in memory by our own blitter in the window: on the
// desktop copied to the window's surface, in a page put on its canvas.
#include <SDL.h>
#include <vector>

bool ShowPicture(SDL_Window* window, SDL_Surface* picture);
// Only the rectangles that changed since the last picture shown.
bool ShowPictureRects(SDL_Window* window, SDL_Surface* picture, const std::vector<SDL_Rect>& changed);
