#pragma once
// The frame loop: time, fixed steps, per-frame callbacks, sequences, value
// animations, drawing, end of frame, scene loads and destruction.
#include <string>
#include "engine/base/EngineConfig.h"

class Engine {
public:
    // Mounts content, loads and checks it, starts the modules and requests
    // the first scene. Returns 0, or the exit code to stop with (message on stderr).
    static int Startup(const EngineConfig& config);
    // --check: loads all content with the config's folders and prints every
    // problem once (repeats folded); 0 when there is none, else 2.
    static int Check(const EngineConfig& config);
    static void RunFrame();
    // Runs until quit, --max-seconds, --until or a signal, then shuts the
    // engine down and returns the exit code (in a page: exits with it).
    static int Run();
    static void Shutdown();
    static void Quit() { quitRequested = true; }
    static bool QuitRequested() { return quitRequested; }
    static const EngineConfig& Config() { return config; }
    // Sets the configuration without starting anything (tests drive RunFrame).
    static void UseConfig(const EngineConfig& c) {
        config = c;
        fixedAccumulator = 0;
        quitRequested = false;
    }
    // The fixed frame step of headless runs and tests.
    static constexpr double HEADLESS_FRAME_STEP = 1.0 / 60.0;
    // Headless, scripted and recorded runs step every frame by
    // HEADLESS_FRAME_STEP, so a recording replays frame for frame.
    static bool FixedFrameStep(const EngineConfig& c);

    // Mount content and load it through every module (tests use this too).
    // With keepGoing every stage runs whatever the ones before found, so a
    // check sees as many problems as it can at once.
    static bool LoadContent(const std::vector<std::string>& roots, std::vector<std::string>& errors,
                            bool keepGoing = false);

private:
    // One frame; false when the run is over.
    static bool ContinueAfterFrame();
    // Seconds a frame should last at the least; 0: as fast as the CPU allows.
    static double FrameBudget();
    static int FinishRun();
    // What the run asked for and did not get, and the trace written out: its exit code.
    static int ReportRunEnd();

    static inline EngineConfig config;
    static inline int stoppedBy = 0;  // the signal that stopped the run
    static inline bool quitRequested = false;
    static inline double fixedAccumulator = 0;
};
