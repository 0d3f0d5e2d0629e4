#pragma once
// Plugs sound into the frame loop: loads the clip folders with the content,
// opens the output at start-up (null when headless or without a device) and
// advances the mix at the end of every frame. Until start-up the output is
// the null device, so components work in tests without an engine start.
#include "engine/app/EngineModule.h"
#include "engine/audio/AudioDevice.h"

class AudioModule : public EngineModule {
public:
    const char* Name() const override { return "audio"; }
    void LoadContent(std::vector<std::string>& errors) override;
    void Startup(const EngineConfig& config, std::string& error) override;
    void EndFrame() override;
    void Shutdown() override;

    static AudioDevice& Device();
    static Mixer& GetMixer() { return Device().GetMixer(); }
};
