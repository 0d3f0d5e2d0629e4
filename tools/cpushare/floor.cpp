// The floor a windowed game's idle cost is measured against: a bare SDL
// window that fills its surface, shows it and sleeps to 60 frames a second,
// with the framebuffer hint the game sets.
#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv) {
    const int width = argc > 1 ? std::atoi(argv[1]) : 1920, height = argc > 2 ? std::atoi(argv[2]) : 1080;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    if (!window) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    const auto frame = std::chrono::duration<double>(1.0 / 60.0);
    for (bool running = true; running;) {
        const auto start = std::chrono::steady_clock::now();
        for (SDL_Event e; SDL_PollEvent(&e);) running &= e.type != SDL_QUIT;
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (surface) {
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 20, 20, 30));
            SDL_UpdateWindowSurface(window);
        }
        std::this_thread::sleep_until(start + frame);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
