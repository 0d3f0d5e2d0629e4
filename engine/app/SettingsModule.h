#pragma once
// Reads the player's settings before the window opens (not when headless)
// and writes them when they have settled and when the run ends.
#include "engine/base/EngineModule.h"

class SettingsModule : public EngineModule {
public:
    const char* Name() const override { return "settings"; }
    int Order() const override { return -95; }  // before the window opens
    void Startup(const EngineConfig& config, std::string& error) override;
    void EndFrame() override;
    void Shutdown() override;
};
