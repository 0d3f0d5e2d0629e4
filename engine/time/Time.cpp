#include "engine/time/Time.h"

void Time::Advance() {
    unscaledDeltaTime = paused ? 0 : frameStep;
    deltaTime = unscaledDeltaTime * timeScale;
    realTime = realTimeBefore + unscaledDeltaTime;
    gameTime = gameTimeBefore + deltaTime;
}

void Time::BeginFrame(double unscaledDt) {
    frameStep = unscaledDt;
    gameTimeBefore = gameTime;
    realTimeBefore = realTime;
    Advance();
    // The input clock moves once per frame, by the state the frame began in:
    // this frame's scripted events were already taken at that time.
    inputTime += paused ? frameStep : deltaTime;
    ++frameCount;
}

void Time::SetPaused(bool on) {
    if (paused == on) return;
    paused = on;
    Advance();
}

void Time::Reset() {
    deltaTime = unscaledDeltaTime = 0;
    timeScale = 1;
    gameTime = realTime = inputTime = levelLoadTime = 0;
    gameTimeBefore = realTimeBefore = 0;
    fixedDeltaTime = 1.0 / 50.0;
    frameStep = 0;
    frameCount = 0;
    paused = false;
}
