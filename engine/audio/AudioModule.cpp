/*
 * Hands the engine's load, start, frame and stop steps to AudioLibrary and one shared AudioDevice.
 */
#include "engine/audio/AudioModule.h"

#include "engine/app/EngineConfig.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/time/Time.h"

REGISTER_ENGINE_MODULE(AudioModule);

AudioDevice& AudioModule::Device() {
    static AudioDevice device;
    return device;
}

void AudioModule::LoadContent(std::vector<std::string>& errors) { AudioLibrary::LoadAll(errors); }

void AudioModule::Startup(const EngineConfig& config, std::string&) { Device().Open(config.headless); }

// Unscaled time keeps sound at its normal pace when game time is slowed or stopped.
void AudioModule::EndFrame() { Device().Update(Time::UnscaledDeltaTime()); }

void AudioModule::Shutdown() { Device().Close(); }
