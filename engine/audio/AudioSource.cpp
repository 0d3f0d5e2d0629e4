/*
 * Keeps a component's sound settings in its own fields and mirrors them to a mixer voice while it
 * holds one. Play and SetPlaybackTime take a voice when first needed, and EnsureVoice sends it the
 * settings stored so far; after that the setters with a mixer counterpart update both. Stop keeps
 * the voice, destruction gives it back. A source without a voice reports itself as stopped at time
 * 0.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioModule.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(AudioSource);

namespace {

// Tweens work on a Vec3, so the volume travels in x and the other two parts are unused.
Vec3 GetVolume(Object* target) { return {static_cast<AudioSource*>(target)->Volume(), 0, 0}; }
void SetVolumeValue(Object* target, Vec3 value) { static_cast<AudioSource*>(target)->SetVolume(value.x); }

}  // namespace

const TweenProperty AudioSource::VOLUME{&GetVolume, &SetVolumeValue};

TweenId AudioSource::FadeVolume(AudioSource* source, float volume, float duration, TweenOptions options) {
    // A null or dead source gets no fade and the id 0. The target is not checked here, since each
    // value the tween sets is clamped by SetVolume.
    if (!source || !source->Alive()) return 0;
    return Tween::Property(source, TweenKind::Volume, VOLUME, {volume, 0, 0}, duration, std::move(options));
}

AudioSource::~AudioSource() { ReleaseVoice(); }

void AudioSource::Reflect(Reflector& r) {
    r.Field("clip", clip);
    r.Field("volume", volume, NON_NEGATIVE);
    r.Field("pitch", pitch);
    r.Field("loop", loop);
    r.Field("playOnAwake", playOnAwake);
    r.Field("spatialBlend", spatialBlend, FRACTION);
    // Brings what was read into 0..1, the range the setters keep.
    volume = std::clamp(volume, 0.0f, 1.0f);
    spatialBlend = std::clamp(spatialBlend, 0.0f, 1.0f);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { ReleaseVoice(); }

bool AudioSource::EnsureVoice() {
    if (voice.Valid()) return true;
    Mixer& mixer = AudioModule::GetMixer();
    voice = mixer.CreateVoice();
    if (!voice.Valid()) {
        // Warns once per run. The handle stays invalid, so a later Play tries again for a voice.
        static bool warned = false;
        if (!warned) Log::Warningf("All {} mixer voices are in use; sounds are being skipped.", Mixer::MAX_VOICES);
        warned = true;
        return false;
    }
    mixer.SetClip(voice, clip);
    mixer.SetVolume(voice, volume);
    mixer.SetPitch(voice, pitch);
    mixer.SetLooping(voice, loop);
    // Bus and pan are skipped at their defaults, which relies on a newly reset voice being centred
    // on the effects bus.
    if (bus != AudioBus::Effects) mixer.SetBus(voice, bus);
    if (pan != 0) mixer.SetPan(voice, pan);
    RefreshLowPass();
    return true;
}

// Runs from OnDestroy and again from the destructor; the cleared handle makes the second call do
// nothing.
void AudioSource::ReleaseVoice() {
    if (!voice.Valid()) return;
    AudioModule::GetMixer().DestroyVoice(voice);
    voice = {};
}

void AudioSource::SetClip(ClipRef newClip) {
    clip = std::move(newClip);
    if (voice.Valid()) AudioModule::GetMixer().SetClip(voice, clip);
}

void AudioSource::Play() {
    // EnsureVoice is tested last, so a source with no clip or an inactive one does not use up a
    // voice.
    if (!clip || !IsActiveAndEnabled() || !EnsureVoice()) return;
    AudioModule::GetMixer().Play(voice);
}

void AudioSource::Stop() {
    if (voice.Valid()) AudioModule::GetMixer().Stop(voice);
}

void AudioSource::Pause() {
    if (voice.Valid()) AudioModule::GetMixer().SetPaused(voice, true);
}

void AudioSource::UnPause() {
    if (voice.Valid()) AudioModule::GetMixer().SetPaused(voice, false);
}

bool AudioSource::IsPlaying() const { return voice.Valid() && AudioModule::GetMixer().IsPlaying(voice); }

bool AudioSource::IsPaused() const { return voice.Valid() && AudioModule::GetMixer().IsPaused(voice); }

void AudioSource::SetVolume(float linear) {
    volume = std::clamp(linear, 0.0f, 1.0f);
    if (voice.Valid()) AudioModule::GetMixer().SetVolume(voice, volume);
}

void AudioSource::SetPitch(float factor) {
    pitch = factor;
    if (voice.Valid()) AudioModule::GetMixer().SetPitch(voice, pitch);
}

void AudioSource::SetLoop(bool on) {
    loop = on;
    if (voice.Valid()) AudioModule::GetMixer().SetLooping(voice, loop);
}

void AudioSource::SetBus(AudioBus newBus) {
    bus = newBus;
    if (voice.Valid()) AudioModule::GetMixer().SetBus(voice, bus);
}

void AudioSource::SetPan(float value) {
    // NaN would pass through clamp, so a value that is not finite becomes the middle.
    pan = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    if (voice.Valid()) AudioModule::GetMixer().SetPan(voice, pan);
}

void AudioSource::SetSpatialBlend(float blend) { spatialBlend = std::clamp(blend, 0.0f, 1.0f); }

double AudioSource::PlaybackTime() const { return voice.Valid() ? AudioModule::GetMixer().Position(voice) : 0.0; }

void AudioSource::SetPlaybackTime(double seconds) {
    // Takes a voice even if the source has never played, because only the mixer stores the
    // position.
    if (!clip || !EnsureVoice()) return;
    AudioModule::GetMixer().Seek(voice, seconds);
}

void AudioSource::RefreshLowPass(const AudioLowPassFilter* leaving) {
    if (!voice.Valid()) return;
    // Stays 0 when no other enabled filter is found, and a cutoff of 0 makes the mixer switch its
    // filter off.
    float cutoff = 0;
    for (AudioLowPassFilter* filter : gameObject().GetComponents<AudioLowPassFilter>()) {
        if (filter != leaving && filter->Enabled()) {
            cutoff = filter->CutoffFrequency();
            break;
        }
    }
    AudioModule::GetMixer().SetLowPass(voice, cutoff);
}
