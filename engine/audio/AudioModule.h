#pragma once
// Plugs sound into the frame loop: loads the clip folders with the content,
// opens the output at start-up (null when headless or without a device) and
// advances the mix at the end of every frame. Until start-up the output is
// the null device, so components work in tests without an engine start.
// `--audio-out FILE.wav` records the mix the device is sent (AudioDevice.h).
// The sound table (SoundTable.h), when the content has one, sets the buses'
// levels; every clip it names must be loaded.
#include "engine/base/EngineModule.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundTable.h"

class AudioModule : public EngineModule {
public:
    const char* Name() const override { return "audio"; }
    void Register(AppRegistry& app) override;
    void LoadContent(std::vector<std::string>& errors) override;
    void CheckContent(std::vector<std::string>& errors) override;
    void Startup(const EngineConfig& config, std::string& error) override;
    void EndFrame() override;
    void RunEnded() override;
    bool Failed() const override { return failed; }
    void Shutdown() override;

    static AudioDevice& Device();
    static Mixer& GetMixer() { return Device().GetMixer(); }
    // The content's sound table; empty when it has none.
    static const SoundTable& Sounds();
    static void SetSounds(SoundTable table);

private:
    std::string audioOut;
    bool failed = false;
};
