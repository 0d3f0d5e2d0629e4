#include "engine/audio/AudioModule.h"

#include "engine/app/EngineConfig.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/platform/SoundPermission.h"
#include "engine/time/Time.h"

REGISTER_ENGINE_MODULE(AudioModule);

AudioDevice& AudioModule::Device() {
    static AudioDevice device;
    return device;
}

void AudioModule::LoadContent(std::vector<std::string>& errors) { AudioLibrary::LoadAll(errors); }

namespace {
bool deviceWaiting = false;  // a device is wanted and sound may not start yet
}  // namespace

void AudioModule::Startup(const EngineConfig& config, std::string&) {
    deviceWaiting = !config.headless && !SoundMayStart();
    if (!deviceWaiting) Device().Open(config.headless);
}

void AudioModule::EndFrame() {
    if (deviceWaiting && SoundMayStart()) {
        deviceWaiting = false;
        Device().Open(false);
    }
    Device().Update(Time::UnscaledDeltaTime());
}

void AudioModule::Shutdown() {
    deviceWaiting = false;
    Device().Close();
}
