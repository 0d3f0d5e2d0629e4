#include "engine/time/Time.h"

void Time::BeginFrame(double unscaledDt) {
    unscaledDeltaTime = unscaledDt;
    deltaTime = unscaledDt * timeScale;
    realTime += unscaledDt;
    gameTime += deltaTime;
    ++frameCount;
}

void Time::Reset() {
    deltaTime = unscaledDeltaTime = 0;
    timeScale = 1;
    gameTime = realTime = levelLoadTime = 0;
    fixedDeltaTime = 1.0 / 50.0;
    frameCount = 0;
}
