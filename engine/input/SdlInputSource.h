#pragma once
// Input from the SDL window: pumps SDL's event queue once per frame, turns
// pointer and key events into Input events (window coordinates become
// screen pixels, bottom-left origin) and hands window events to the video
// module. SDL turns touches into primary-button mouse events. Game pads
// (SDL's game controller API, plugged in before or during the run) become
// keys: the d-pad and the left stick the arrows, the south button Return,
// start Esc, the right shoulder and trigger FastForward.
#include <functional>
#include <vector>
#include "engine/input/Input.h"

union SDL_Event;
struct SDL_Window;
struct _SDL_GameController;

class SdlInputSource : public InputSource {
public:
    using WindowEventHandler = std::function<void(const SDL_Event&)>;
    SdlInputSource(SDL_Window* window, WindowEventHandler onWindowEvent);
    ~SdlInputSource() override;
    void Poll() override;

    static Key KeyOf(int sdlKeycode);
    // The key a pad button stands for; Key::Count for none.
    static Key PadKeyOf(int sdlControllerButton);
    // A stick's position (-32768..32767) as a direction held, with a dead
    // zone and hysteresis so a resting stick never flickers: -1, 0 or 1.
    static int StickDirection(int value, int wasDirection);

private:
    Vec2 ToScreen(int x, int y) const;
    void OnPadAdded(int deviceIndex);
    void OnPadRemoved(int instanceId);
    void OnStick(int axis, int value);
    void OnTrigger(int value);
    SDL_Window* window;
    WindowEventHandler onWindowEvent;
    std::vector<_SDL_GameController*> pads;
    int stickX = 0, stickY = 0;  // the left stick's direction held, -1/0/1
    int trigger = 0;             // the right trigger held: 1
};
