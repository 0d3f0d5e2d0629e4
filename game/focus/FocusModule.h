#pragma once
// Runs the keyboard focus at the start of each frame: after input and the
// recorder, before the pause menu and the game look at the pointer.
#include "engine/base/EngineModule.h"

class FocusModule : public EngineModule {
public:
    const char* Name() const override { return "focus"; }
    int Order() const override { return -85; }
    void BeginFrame() override;
    void Shutdown() override;
};
