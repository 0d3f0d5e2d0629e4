/*
 * Turns the chosen volumes, the pause and the mute into gains on the mixer's buses, and stops and
 * restarts effects around a pause. SetBusGains works from `ducked` and `silent`, so SetPaused and
 * SetMuted change their flag before calling it. SetMuted and ApplyVolumes return early when
 * nothing has changed, which suits calls on every frame.
 */
#include "game/shell/ShellAudio.h"
#include <cmath>
#include <vector>
#include "engine/storage/Settings.h"
#include "engine/audio/AudioModule.h"
#include "game/audio/AudioController.h"

namespace {
// The effects the pause stopped, to start again on resume (and no others).
std::vector<Ref<AudioSource>>& PausedEffects() {
    static std::vector<Ref<AudioSource>> sources;
    return sources;
}
}  // namespace

float ShellAudio::Gain(int volume) {
    const float decibels = AudioController::GetVolumeFromOptions(volume, PlayerSettings::MAX_VOLUME);
    // Decibels of amplitude: 0 dB gives a gain of 1, and -20 dB gives 0.1.
    return std::pow(10.0f, decibels / 20.0f);
}

void ShellAudio::SetBusGains() {
    const PlayerSettings& s = Settings::Current();
    Mixer& mixer = AudioModule::GetMixer();
    // The music volume holds the room's ambience too; the effects volume the voices' blips.
    const float audible = silent ? 0.0f : 1.0f;
    // The factors multiply: a chosen gain of 0.5, ducked to 0.3 of itself, gives 0.15, and muting
    // makes it 0.
    const float music = Gain(s.musicVolume) * (ducked ? DUCKED_MUSIC : 1.0f) * audible;
    const float effects = Gain(s.effectsVolume) * audible;
    mixer.SetBusGain(AudioBus::Music, music);
    mixer.SetBusGain(AudioBus::Ambience, music);
    mixer.SetBusGain(AudioBus::Effects, effects);
    mixer.SetBusGain(AudioBus::Voices, effects);
}

void ShellAudio::SetMuted(bool muted) {
    if (muted == silent) return;
    silent = muted;
    SetBusGains();
}

void ShellAudio::ApplyVolumes() {
    // `applied` lets the first call through even if the settings' revision equals the initial 0.
    if (applied && appliedRevision == Settings::Revision()) return;
    applied = true;
    appliedRevision = Settings::Revision();
    SetBusGains();
}

void ShellAudio::SetPaused(bool paused) {
    ducked = paused;
    SetBusGains();
    auto& stopped = PausedEffects();
    if (!paused) {
        for (const Ref<AudioSource>& source : stopped)
            if (source) source->UnPause();
        stopped.clear();
        return;
    }
    AudioController* audio = AudioController::Instance();
    if (!audio) return;
    for (const Ref<AudioSource>& source : audio->ActiveSFXSources()) {
        if (!source || !source->IsPlaying()) continue;
        if (source->Bus() != AudioBus::Effects && source->Bus() != AudioBus::Voices) continue;
        source->Pause();
        stopped.push_back(source);
    }
}
