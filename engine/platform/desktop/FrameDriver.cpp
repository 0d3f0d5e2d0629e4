#include "engine/platform/FrameDriver.h"

#include <chrono>
#include <thread>

int FrameDriver::Run(bool paced, Frame frame, Finish finish) {
    using clock = std::chrono::steady_clock;
    const auto frameBudget = std::chrono::duration<double>(1.0 / 60.0);
    for (;;) {
        const auto frameStart = clock::now();
        if (!frame()) break;
        // Without vsync a windowed loop would spin; hold about 60 frames a second.
        if (paced) std::this_thread::sleep_until(frameStart + frameBudget);
    }
    return finish();
}
