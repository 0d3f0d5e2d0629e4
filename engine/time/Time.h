#pragma once
// The game's clocks. Game time is scaled by the time scale; real time is not.
// In a headless run every clock is simulated, real time included.
//
// While paused (the pause menu is open) game time and real time stand still
// and both frame deltas are 0; only the input clock and the frame count go on.
class Time {
public:
    static float DeltaTime() { return float(deltaTime); }
    static float UnscaledDeltaTime() { return float(unscaledDeltaTime); }
    static float TimeScale() { return float(timeScale); }
    static void SetTimeScale(float scale) { timeScale = scale < 0 ? 0 : scale; }
    // Seconds of scaled game time since the process started.
    static double GameTime() { return gameTime; }
    // Seconds of unscaled time since start-up.
    static double RealTime() { return realTime; }
    static float TimeSinceLevelLoad() { return float(gameTime - levelLoadTime); }
    static float FixedDeltaTime() { return float(fixedDeltaTime); }
    static void SetFixedDeltaTime(double dt) { fixedDeltaTime = dt; }
    static long FrameCount() { return frameCount; }
    // The clock of input scripts and recordings: game time, except that it
    // runs on at real speed while paused, so input given during a pause keeps
    // its frames. Equal to game time in a run that was never paused.
    static double InputTime() { return inputTime; }
    static bool Paused() { return paused; }
    // This frame's unscaled step, also while paused (for the pause menu itself).
    static float FrameStep() { return float(frameStep); }

    // Engine side.
    static void BeginFrame(double unscaledDt);
    // At the start of a frame, before anything has read its clocks: the frame
    // is redone in the new state (a frame is wholly paused or wholly running).
    static void SetPaused(bool on);
    static void MarkLevelLoaded() { levelLoadTime = gameTime; }
    static void Reset();

private:
    // This frame's deltas and clocks from the clocks at the frame's start.
    static void Advance();

    static inline double deltaTime = 0;
    static inline double unscaledDeltaTime = 0;
    static inline double timeScale = 1;
    static inline double gameTime = 0;
    static inline double realTime = 0;
    static inline double inputTime = 0;
    static inline double levelLoadTime = 0;
    static inline double fixedDeltaTime = 1.0 / 50.0;
    static inline double frameStep = 0;
    static inline double gameTimeBefore = 0, realTimeBefore = 0;
    static inline long frameCount = 0;
    static inline bool paused = false;
};
