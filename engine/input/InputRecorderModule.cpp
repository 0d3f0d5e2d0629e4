/*
 * Writes the input applied in a run to the file named in the config. Startup opens it, BeginFrame
 * writes the header once and then hands over the events of each frame, and Shutdown closes it.
 * With no file named, nothing is opened and BeginFrame returns at once.
 */
#include "engine/input/InputRecorderModule.h"
#include <fmt/format.h>
#include "engine/app/EngineConfig.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"

REGISTER_ENGINE_MODULE(InputRecorderModule);

void InputRecorderModule::Startup(const EngineConfig& config, std::string& error) {
    if (config.recordFile.empty()) return;
    seed = config.seed;
    // Reset here so that a recording opened by a later start-up gets its own header.
    headerWritten = false;
    if (!recorder.Open(config.recordFile)) error = config.recordFile + ": cannot open the recording for writing";
}

void InputRecorderModule::BeginFrame() {
    if (!recorder.IsOpen()) return;
    if (!headerWritten) {  // the first frame knows the window's size
        recorder.WriteHeader(
            {"Input recorded by jurybox: input clock, pointer in world units.",
             fmt::format("Replay: the run's options with --headless --seed {} --window {}x{} --input FILE", seed,
                         Screen::Width(), Screen::Height())});
        headerWritten = true;
    }
    recorder.RecordFrame(Time::InputTime(), Input::AppliedThisFrame());
}

void InputRecorderModule::Shutdown() { recorder.Close(); }
