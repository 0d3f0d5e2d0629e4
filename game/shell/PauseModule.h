#pragma once
// Opens and closes the pause menu at the start of each frame, right after
// input is taken and before any component looks at it, and keeps the mixer's
// buses at the player's volumes.
#include "engine/base/EngineModule.h"

class PauseModule : public EngineModule {
public:
    const char* Name() const override { return "pause"; }
    int Order() const override { return -80; }  // after input and the recorder
    void Register(AppRegistry& app) override;
    void BeginFrame() override;
    void Shutdown() override;
};
