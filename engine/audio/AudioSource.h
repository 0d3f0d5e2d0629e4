#pragma once
// A sound player on a scene object: one mixer voice with its clip, linear
// volume (0..1), pitch, looping and playback position. An enabled source
// with playOnAwake plays its clip whenever it becomes enabled; disabling it
// stops it. A low-pass filter on the same object (AudioLowPassFilter)
// muffles it. A source may be panned left or right (SetPan); where that
// comes from (a position on the screen) is the caller's choice.
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Mixer.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

class AudioLowPassFilter;

class AudioSource : public Component {
public:
    COMPONENT_TYPE(AudioSource)
    ~AudioSource() override;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    const ClipRef& Clip() const { return clip; }
    // Stops the source; the next Play starts the new clip from its beginning.
    void SetClip(ClipRef newClip);

    // From the current playback time; does nothing while already playing
    // or while the source is not active and enabled. A paused source resumes.
    void Play();
    // Stops and rewinds.
    void Stop();
    void Pause();
    void UnPause();
    // Playing and not paused; false once a one-shot has run out.
    bool IsPlaying() const;
    bool IsPaused() const;

    float Volume() const { return volume; }
    void SetVolume(float linear);
    float Pitch() const { return pitch; }
    void SetPitch(float factor);
    bool Loop() const { return loop; }
    void SetLoop(bool on);
    float Pan() const { return pan; }
    // -1 (left) .. 1 (right), constant power.
    void SetPan(float value);
    float SpatialBlend() const { return spatialBlend; }
    void SetSpatialBlend(float blend);
    AudioBus Bus() const { return bus; }
    // Which options volume the source follows (effects unless told).
    void SetBus(AudioBus newBus);
    bool PlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool on) { playOnAwake = on; }

    // Seconds into the clip.
    double PlaybackTime() const;
    void SetPlaybackTime(double seconds);

    // Re-reads the low-pass filters on this object (they call it themselves);
    // `leaving` is a filter being disabled or destroyed that no longer counts.
    void RefreshLowPass(const AudioLowPassFilter* leaving = nullptr);

    // The volume as an animatable property, for the value animation service.
    static const TweenProperty VOLUME;
    // A volume fade of `source` to `volume` over `duration` seconds.
    static TweenId FadeVolume(AudioSource* source, float volume, float duration, TweenOptions options = {});

private:
    // The voice is taken on first use, so sources that never play (template
    // checks, silent scenes) cost the mixer nothing.
    bool EnsureVoice();
    void ReleaseVoice();

    ClipRef clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;
    float spatialBlend = 0;
    float pan = 0;
    AudioBus bus = AudioBus::Effects;
    VoiceId voice;
};
