#pragma once
// Whether something manages the window (a window manager on X11, the
// compositor under Wayland, the page in a browser). Only a manager acts on
// a request for full screen; on a bare X server nobody does, and the window
// would stay as it was while the game drew a full screen's picture into it.
struct SDL_Window;
bool WindowIsManaged(SDL_Window* window);
