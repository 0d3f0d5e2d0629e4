#include "engine/platform/WindowManager.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {
// An X11 window manager says it is there the way the desktop standards ask:
// the root window's _NET_SUPPORTING_WM_CHECK names a window of its own.
bool X11HasWindowManager(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int read = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &after, &data);
    const bool named = read == Success && type == XA_WINDOW && format == 32 && count == 1;
    if (data) XFree(data);
    return named;
}
}  // namespace

bool WindowIsManaged(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info)) return true;  // nothing to tell: leave it to SDL
    if (info.subsystem != SDL_SYSWM_X11) return true;
    return X11HasWindowManager(info.info.x11.display);
}
