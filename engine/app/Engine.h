#pragma once
// The frame loop: time, fixed steps, per-frame callbacks, sequences, value
// animations, drawing, end of frame, scene loads and destruction.
#include <string>
#include "engine/app/EngineConfig.h"

class Engine {
public:
    // Mounts content, loads and checks it, starts the modules and requests
    // the first scene. Returns 0, or the exit code to stop with (message on stderr).
    static int Startup(const EngineConfig& config);
    // --check: loads all content with the config's folders and prints every
    // problem once (repeats folded); 0 when there is none, else 2.
    static int Check(const EngineConfig& config);
    static void RunFrame();
    // Runs until quit, --max-seconds or --until; returns the exit code.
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
    static inline EngineConfig config;
    static inline bool quitRequested = false;
    static inline double fixedAccumulator = 0;
};
