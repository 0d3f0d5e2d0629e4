// The floor a windowed game's idle cost is measured against: a bare SDL
// window that fills its surface, shows it and sleeps to 60 frames a second,
// with the framebuffer hint the game sets.
//   cpushare_floor [WIDTH HEIGHT [--first-frame]]
// --first-frame: say when the first frame was shown, as the game's --verbose
// does, and end.
#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>
#include <unistd.h>

namespace {
// Milliseconds since the process started (to the kernel's 10 ms tick), the
// way the game measures it.
double MillisecondsSinceProcessStart() {
    FILE* stat = std::fopen("/proc/self/stat", "r");
    if (!stat) return -1;
    char buffer[1024];
    const size_t n = std::fread(buffer, 1, sizeof buffer - 1, stat);
    std::fclose(stat);
    buffer[n] = 0;
    const char* p = std::strrchr(buffer, ')');
    unsigned long long startTicks = 0;
    for (int field = 2; p && field < 22; ++field) p = std::strchr(p + 1, ' ');
    if (!p || std::sscanf(p + 1, "%llu", &startTicks) != 1) return -1;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double ticksPerSecond = double(sysconf(_SC_CLK_TCK));
    return (double(now.tv_sec) + double(now.tv_nsec) * 1e-9 - double(startTicks) / ticksPerSecond) * 1000.0;
}
}  // namespace

int main(int argc, char** argv) {
    const int width = argc > 1 ? std::atoi(argv[1]) : 1920, height = argc > 2 ? std::atoi(argv[2]) : 1080;
    const bool firstFrameOnly = argc > 3 && std::strcmp(argv[3], "--first-frame") == 0;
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
            if (firstFrameOnly) {
                std::fprintf(stderr, "first frame shown %.0f ms after the process started\n",
                             MillisecondsSinceProcessStart());
                running = false;
            }
        }
        std::this_thread::sleep_until(start + frame);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
