#pragma once
// Applies the frame's input at the very start of each frame. It needs no
// device, so it also runs in tests that never start the modules: scripted
// events injected there take effect at the next frame like any others.
#include "engine/base/EngineModule.h"

class InputModule : public EngineModule {
public:
    const char* Name() const override { return "input"; }
    int Order() const override { return -100; }
    void BeginFrame() override;
};
