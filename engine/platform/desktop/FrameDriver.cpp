/*
 * Calls frame until it returns false, then returns finish's result; budgets count from a frame's
 * start, so an overrun means no sleep.
 */
#include "engine/platform/FrameDriver.h"

#include <chrono>
#include <thread>

int FrameDriver::Run(Budget budget, Frame frame, Finish finish) {
    using clock = std::chrono::steady_clock;
    for (;;) {
        const auto frameStart = clock::now();
        if (!frame()) break;
        const double seconds = budget();
        if (seconds > 0) std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(seconds));
    }
    return finish();
}
