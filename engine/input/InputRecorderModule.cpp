/*
 * Ties the recorder to the run: Startup opens the file if one is configured, each frame passes on
 * its applied events, and RunEnded closes the file and reports a failed write. Without a
 * configured file, nothing is opened or printed.
 */
#include "engine/input/InputRecorderModule.h"
#include <cstdio>
#include <fmt/format.h>
#include "engine/base/PrintableLine.h"
#include "engine/base/EngineConfig.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"

REGISTER_ENGINE_MODULE(InputRecorderModule);

void InputRecorderModule::Startup(const EngineConfig& config, std::string& error) {
    if (config.recordFile.empty()) return;
    seed = config.seed;
    path = config.recordFile;
    headerWritten = false;
    // After a failed open the recorder stays closed, so BeginFrame does nothing.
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

void InputRecorderModule::RunEnded() {
    // Closed without an error means there is nothing to finish or report.
    if (!recorder.IsOpen() && recorder.Error().empty()) return;
    // Closing comes before the error check because it may itself bring up a write error.
    recorder.Close();
    if (!recorder.Error().empty())
        std::fprintf(stderr, "--record %s: cannot be written: %s\n", PrintableErrorLine(path).c_str(),
                     recorder.Error().c_str());
}

// Harmless after RunEnded, since Close skips a file that is already closed.
void InputRecorderModule::Shutdown() { recorder.Close(); }
