/*
 * Drains SDL's event queue on each Poll and turns it into Input calls, passing event types it does
 * not handle to the window handler. Mouse positions go through ToScreen, keys through KeyOf and
 * pad buttons through PadKeyOf, while StickDirection turns the analogue stick and trigger into
 * held directions. The fields stickX, stickY and trigger remember what was last reported, so a key
 * is injected only on a change and can be released when a pad is unplugged. All open pads share
 * these three fields.
 */
#include "engine/input/SdlInputSource.h"

#include <SDL.h>
#include <algorithm>
#include "engine/base/Log.h"
#include "engine/render/Screen.h"

namespace {
// A stick counts as pushed past half way and as let go below a quarter.
constexpr int STICK_PUSHED = 16384;
constexpr int STICK_RELEASED = 8192;
}  // namespace

SdlInputSource::SdlInputSource(SDL_Window* window, WindowEventHandler onWindowEvent)
    : window(window), onWindowEvent(std::move(onWindowEvent)) {
    // Without the subsystem there are no pads, and the keyboard still works.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Debugf("no game pads: {}", SDL_GetError());
}

SdlInputSource::~SdlInputSource() {
    // Pads are closed while their subsystem is still running. The check below covers a constructor
    // whose SDL_InitSubSystem failed, which leaves nothing to quit.
    for (SDL_GameController* pad : pads) SDL_GameControllerClose(pad);
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Several keys may share one meaning, such as A and the left arrow. Unmapped keys become
// Key::Other and are still injected, unlike unmapped pad buttons.
Key SdlInputSource::KeyOf(int code) {
    switch (code) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_f: return Key::F;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_LEFT:
        case SDLK_a: return Key::Left;
        case SDLK_RIGHT:
        case SDLK_d: return Key::Right;
        case SDLK_UP:
        case SDLK_w: return Key::Up;
        case SDLK_DOWN:
        case SDLK_s: return Key::Down;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_t: return Key::Pace;
        default: return Key::Other;
    }
}

// Key::Count tells Poll to inject nothing for this button.
Key SdlInputSource::PadKeyOf(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return Key::Return;
        case SDL_CONTROLLER_BUTTON_B: return Key::Backspace;
        case SDL_CONTROLLER_BUTTON_START: return Key::Escape;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::FastForward;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::Pace;
        default: return Key::Count;
    }
}

int SdlInputSource::StickDirection(int value, int was) {
    // The lower threshold applies only on the side already held. From rest 10000 gives 0; after
    // 20000 has given 1, 10000 keeps it at 1 and 8000 drops it to 0. Swinging from there to -10000
    // gives 0, as the other side needs the full push.
    const int threshold = was != 0 && (value > 0) == (was > 0) ? STICK_RELEASED : STICK_PUSHED;
    if (value >= threshold) return 1;
    if (value <= -threshold) return -1;
    return 0;
}

Vec2 SdlInputSource::ToScreen(int x, int y) const {
    // Window coordinates differ from drawable pixels on scaled displays.
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // A window of zero width or height scales by 1 instead of dividing by zero.
    const float sx = w > 0 ? float(Screen::Width()) / float(w) : 1.f;
    const float sy = h > 0 ? float(Screen::Height()) / float(h) : 1.f;
    // Half a unit is added to aim at the middle of the window's pixel, and y is flipped to count
    // from the bottom. With an 800x600 window on a 1600x1200 screen, (0, 0) becomes (1, 1199).
    return {(float(x) + 0.5f) * sx, float(Screen::Height()) - (float(y) + 0.5f) * sy};
}

void SdlInputSource::OnPadAdded(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    // SDL returns the same handle for a pad that is already open, so a repeated event for it is
    // found here.
    if (std::find(pads.begin(), pads.end(), pad) != pads.end()) {
        SDL_GameControllerClose(pad);  // SDL counts opens: one close keeps ours
        return;
    }
    pads.push_back(pad);
    Log::Debugf("game pad connected: {}", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
}

void SdlInputSource::OnPadRemoved(int instanceId) {
    // Removal events carry an instance id, whereas added events carry a device index. A pad that
    // was not opened gives null, which is not in `pads`, so the function returns below.
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(instanceId);
    auto at = std::find(pads.begin(), pads.end(), pad);
    if (at == pads.end()) return;
    SDL_GameControllerClose(pad);
    pads.erase(at);
    // What the pad held is let go, so nothing stays pressed.
    if (stickX != 0) Input::InjectKey(stickX < 0 ? Key::Left : Key::Right, false);
    if (stickY != 0) Input::InjectKey(stickY < 0 ? Key::Up : Key::Down, false);
    if (trigger != 0) Input::InjectKey(Key::FastForward, false);
    stickX = stickY = trigger = 0;
    Log::Debug("game pad disconnected");
}

void SdlInputSource::OnStick(int axis, int value) {
    // Poll sends only the two left stick axes here, so an axis other than X is Y.
    int& held = axis == SDL_CONTROLLER_AXIS_LEFTX ? stickX : stickY;
    const int now = StickDirection(value, held);
    if (now == held) return;
    // SDL's y axis points down, as the screen's rows do.
    const Key negative = axis == SDL_CONTROLLER_AXIS_LEFTX ? Key::Left : Key::Up;
    const Key positive = axis == SDL_CONTROLLER_AXIS_LEFTX ? Key::Right : Key::Down;
    // The old direction is released before the new one is pressed. A flick from left to right in a
    // single event thus sends Left up, then Right down, and the two are not held together.
    if (held != 0) Input::InjectKey(held < 0 ? negative : positive, false);
    if (now != 0) Input::InjectKey(now < 0 ? negative : positive, true);
    held = now;
}

void SdlInputSource::OnTrigger(int value) {
    // A trigger has no negative side, so -1 is cut to 0. It shares the stick's hysteresis: pressed
    // from 16384, let go below 8192.
    const int now = std::max(0, StickDirection(value, trigger));
    if (now == trigger) return;
    trigger = now;
    Input::InjectKey(Key::FastForward, now != 0);
}

void SdlInputSource::Poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_MOUSEMOTION: Input::InjectMove(ToScreen(e.motion.x, e.motion.y)); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Left is 0, right is 1, and the middle and any extra buttons are all 2.
                const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                const Vec2 at = ToScreen(e.button.x, e.button.y);
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    Input::InjectPress(at, button);
                else
                    Input::InjectRelease(at, button);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Repeats that SDL sends while a key is held are dropped, so holding it counts as
                // one press.
                if (!e.key.repeat) Input::InjectKey(KeyOf(e.key.keysym.sym), e.type == SDL_KEYDOWN);
                break;
            case SDL_CONTROLLERDEVICEADDED: OnPadAdded(e.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED: OnPadRemoved(e.cdevice.which); break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                if (Key key = PadKeyOf(e.cbutton.button); key != Key::Count)
                    Input::InjectKey(key, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            case SDL_CONTROLLERAXISMOTION:
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                    OnStick(e.caxis.axis, e.caxis.value);
                else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
                    OnTrigger(e.caxis.value);
                break;
            default:
                if (onWindowEvent) onWindowEvent(e);
                break;
        }
    }
}
