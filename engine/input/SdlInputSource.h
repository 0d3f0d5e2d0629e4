#pragma once
// Input from the SDL window: pumps SDL's event queue once per frame, turns
// pointer and key events into Input events (window coordinates become
// screen pixels, bottom-left origin) and hands window events to the video
// module. SDL turns touches into primary-button mouse events.
#include <functional>
#include "engine/input/Input.h"

union SDL_Event;
struct SDL_Window;

class SdlInputSource : public InputSource {
public:
    using WindowEventHandler = std::function<void(const SDL_Event&)>;
    SdlInputSource(SDL_Window* window, WindowEventHandler onWindowEvent);
    void Poll() override;

    static Key KeyOf(int sdlKeycode);

private:
    Vec2 ToScreen(int x, int y) const;
    SDL_Window* window;
    WindowEventHandler onWindowEvent;
};
