#pragma once
// The game's clocks. Game time is scaled by the time scale; real time is not.
// In a headless run every clock is simulated, real time included.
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

    // Engine side.
    static void BeginFrame(double unscaledDt);
    static void MarkLevelLoaded() { levelLoadTime = gameTime; }
    static void Reset();

private:
    static inline double deltaTime = 0;
    static inline double unscaledDeltaTime = 0;
    static inline double timeScale = 1;
    static inline double gameTime = 0;
    static inline double realTime = 0;
    static inline double levelLoadTime = 0;
    static inline double fixedDeltaTime = 1.0 / 50.0;
    static inline long frameCount = 0;
};
