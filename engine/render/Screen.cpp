/*
 * Holds the window's size and state in statics; a full-screen request waits until
 * TakeFullScreenRequest hands it over once, a newer request replacing an older one, and
 * `fullScreen` itself stays unchanged meanwhile.
 */
#include "engine/render/Screen.h"

void Screen::SetFullScreen(bool on) {
    requestPending = true;
    requested = on;
}

void Screen::SetSize(int w, int h) {
    // A minimised window reports 0; the picture code divides by the size.
    width = w > 0 ? w : 1;
    height = h > 0 ? h : 1;
}

bool Screen::TakeFullScreenRequest(bool& on) {
    if (!requestPending) return false;
    requestPending = false;
    on = requested;
    return true;
}

void Screen::Reset() {
    minimised = false;
    focused = true;
    width = 1920;
    height = 1080;
    fullScreen = false;
    requestPending = false;
    requested = false;
}
