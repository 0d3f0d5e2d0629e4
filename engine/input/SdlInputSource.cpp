/*
 * Drains the SDL event queue on every Poll and passes what it finds on. Mouse positions go through
 * ToScreen and key codes through KeyOf before they are injected into Input, while events of other
 * types go to the window handler, if one is set.
 */
#include "engine/input/SdlInputSource.h"

#include <SDL.h>
#include "engine/render/Screen.h"

SdlInputSource::SdlInputSource(SDL_Window* window, WindowEventHandler onWindowEvent)
    : window(window), onWindowEvent(std::move(onWindowEvent)) {}

Key SdlInputSource::KeyOf(int code) {
    switch (code) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_f: return Key::F;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        default: return Key::Other;
    }
}

// The half moves the point to the centre of its window pixel, and y is flipped because SDL counts
// down from the top. In an 800x600 window with a 1600x1200 screen, (0, 0) becomes (1, 1199).
Vec2 SdlInputSource::ToScreen(int x, int y) const {
    // Window coordinates differ from drawable pixels on scaled displays.
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // A window size of zero falls back to a scale of 1 and avoids a division by zero.
    const float sx = w > 0 ? float(Screen::Width()) / float(w) : 1.f;
    const float sy = h > 0 ? float(Screen::Height()) / float(h) : 1.f;
    return {(float(x) + 0.5f) * sx, float(Screen::Height()) - (float(y) + 0.5f) * sy};
}

void SdlInputSource::Poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_MOUSEMOTION: Input::InjectMove(ToScreen(e.motion.x, e.motion.y)); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Left is 0, right is 1, and the middle and any extra buttons share 2.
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
                // Drops the repeats SDL sends while a key is held, so one press is injected once.
                if (!e.key.repeat) Input::InjectKey(KeyOf(e.key.keysym.sym), e.type == SDL_KEYDOWN);
                break;
            default:
                if (onWindowEvent) onWindowEvent(e);
                break;
        }
    }
}
