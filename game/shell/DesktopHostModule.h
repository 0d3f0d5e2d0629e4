#pragma once
// The game binary runs on the desktop: the desktop host is its host, from
// start-up on (tests that install their own host never start the engine).
#include "engine/base/EngineModule.h"
#include "game/shell/DesktopHost.h"

class DesktopHostModule : public EngineModule {
public:
    const char* Name() const override { return "desktop host"; }
    void Startup(const EngineConfig& config, std::string& error) override;
    void BeginFrame() override;
    void Shutdown() override;

private:
    DesktopHost host;
};
