#pragma once
// The size of the picture on screen in pixels and the full-screen flag.
// The video module keeps it current (window resizes); headless it is
// 1920 x 1080 unless --window says otherwise.
class Screen {
public:
    static int Width() { return width; }
    static int Height() { return height; }
    static bool FullScreen() { return fullScreen; }
    // Takes effect on the window at the start of the next frame.
    static void SetFullScreen(bool on);
    // The window is minimised (or hidden), or another window has the keyboard.
    // Headless runs are never either.
    static bool Minimised() { return minimised; }
    static bool Focused() { return focused; }
    // The smallest window the game opens or can be made: the smallest view
    // (426 x 240 art pixels) at a factor of 3. At a factor of 2 (a window
    // under 720 pixels high) the view fits but the card text does not: the
    // smallest hanzi strike is 12 pixels, half again the 8 its room holds.
    static constexpr int MIN_WIDTH = 1280, MIN_HEIGHT = 720;

    // Engine side: the video module and tests.
    static void SetSize(int w, int h);
    static void SetFullScreenState(bool on) { fullScreen = on; }
    static void SetWindowState(bool isMinimised, bool isFocused) {
        minimised = isMinimised;
        focused = isFocused;
    }
    // A change asked for by SetFullScreen that the window has not applied yet.
    static bool TakeFullScreenRequest(bool& on);
    static void Reset();

private:
    static inline int width = 1920;
    static inline int height = 1080;
    static inline bool fullScreen = false;
    static inline bool minimised = false;
    static inline bool focused = true;
    static inline bool requestPending = false;
    static inline bool requested = false;
};
