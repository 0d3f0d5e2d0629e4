/*
 * Ties the sound output to the engine's run. Loading content fills the clip library and then the
 * sound table, start-up opens the device and a requested recording, and the end of each frame
 * advances the mix. Where sound may not start yet, the output stays null and keeps time until
 * EndFrame finds that it may. The device and the table are created on first use, so the mixer can
 * be reached before start-up.
 */
#include "engine/audio/AudioModule.h"

#include <cstdio>

#include "engine/base/AppRegistry.h"
#include "engine/base/EngineConfig.h"
#include "engine/assets/Content.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/platform/SoundPermission.h"
#include "engine/time/Time.h"

REGISTER_ENGINE_MODULE(AudioModule);

AudioDevice& AudioModule::Device() {
    static AudioDevice device;
    return device;
}

void AudioModule::Register(AppRegistry& app) {
    audioOut.clear();
    failed = false;
    app.Option("--audio-out", "write the mix sent to the sound device to FILE.wav (stereo 32-bit float; headless too)",
               [this](const std::string& text) -> std::string {
                   if (text.empty()) return "expected a file name";
                   audioOut = text;
                   return "";
               });
}

namespace {
bool deviceWaiting = false;  // a device is wanted and sound may not start yet

SoundTable& Table() {
    static SoundTable table;
    return table;
}
}  // namespace

const SoundTable& AudioModule::Sounds() { return Table(); }

void AudioModule::SetSounds(SoundTable table) {
    Table() = std::move(table);
    for (AudioBus bus : {AudioBus::Effects, AudioBus::Music, AudioBus::Ambience, AudioBus::Voices})
        GetMixer().SetBusLevel(bus, Table().BusLevel(bus));
}

void AudioModule::LoadContent(std::vector<std::string>& errors) {
    AudioLibrary::LoadAll(errors);
    const std::optional<std::string> file = Content::Resolve(SoundTable::FILE);
    if (!file) {
        // An empty table goes through SetSounds too, so the buses take its levels and do not keep
        // those of an earlier load.
        SetSounds(SoundTable{});
        return;
    }
    auto loaded = SoundTable::Load(*file);
    // A table that fails to load leaves the previous one and its bus levels in place.
    if (auto* error = std::get_if<ContentError>(&loaded)) {
        errors.push_back(error->message);
        return;
    }
    SetSounds(std::move(std::get<SoundTable>(loaded)));
}

void AudioModule::CheckContent(std::vector<std::string>& errors) {
    for (const auto& [id, entry] : Sounds().Entries())
        for (const std::string& clip : entry.clips)
            if (!AudioLibrary::Find(clip))
                errors.push_back(entry.place + ": sound '" + id + "': no clip '" + clip + "' in " +
                                 std::string(AudioLibrary::FOLDERS[0]) + " or " + std::string(AudioLibrary::FOLDERS[1]));
}

void AudioModule::Startup(const EngineConfig& config, std::string& error) {
    deviceWaiting = !config.headless && !SoundMayStart();
    if (!deviceWaiting) Device().Open(config.headless);
    if (audioOut.empty()) return;
    std::string why;
    if (!Device().StartRecording(audioOut, why)) error = "--audio-out " + audioOut + ": cannot be written: " + why;
}

void AudioModule::EndFrame() {
    if (deviceWaiting && SoundMayStart()) {
        // Cleared whether or not Open succeeds, so a failing device is tried once and not on every
        // frame.
        deviceWaiting = false;
        Device().Open(false);
    }
    Device().Update(Time::UnscaledDeltaTime());
}

// Finishes the file before Shutdown, because Close discards the write error. Here it is printed
// and makes Failed() true.
void AudioModule::RunEnded() {
    if (!Device().Recording()) return;
    std::string why;
    if (Device().FinishRecording(why)) return;
    std::fprintf(stderr, "--audio-out %s: cannot be written: %s\n", audioOut.c_str(), why.c_str());
    failed = true;
}

void AudioModule::Shutdown() {
    deviceWaiting = false;
    Device().Close();
}
