#include "engine/platform/FrameDriver.h"

#include <emscripten.h>

namespace {
FrameDriver::Frame runFrame = nullptr;
FrameDriver::Finish finishRun = nullptr;

void OneFrame() {
    if (runFrame()) return;
    emscripten_cancel_main_loop();
    emscripten_force_exit(finishRun());
}
}  // namespace

int FrameDriver::Run(Budget budget, Frame frame, Finish finish) {
    runFrame = frame;
    finishRun = finish;
    // A page draws on the browser's animation frame; a fixed-step run under
    // node has no display to wait for and goes as fast as it can.
    emscripten_set_main_loop(OneFrame, 0, false);
    if (budget() <= 0) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    emscripten_exit_with_live_runtime();
    return 0;  // not reached
}
