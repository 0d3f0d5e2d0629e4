#pragma once
// The one place the game plays sound through. Effects are played by sound id
// (a clip name matched ignoring case, optionally expanded to a numbered
// variation "id#N" and rate-limited on real time), each on its own short-lived
// "Audio_<clip>" object. Beside them it drives the scene's loop sources with
// restarts, fades and cross-fades. The first controller created is the one
// for the whole run; later ones remove themselves.
//
// Music and loops are traced: a loop source that becomes audible, or an
// effect that loops or is one of the `musicIds`, is a `sound` event with
// `loop` true when it starts, and a `soundstop` event when it stops, ends or
// has faded out. A looping effect that has faded out to silence is removed.
//
// Play(SoundId) plays a sound of the sound table (engine/audio/SoundTable.h)
// at the table's volume, drawing one of its variations, on its bus. Every
// effect goes to its clip's bus in the table. A positioned effect
// (PlaySound3D) is panned by where it lies on the screen, at most
// MAX_SCREEN_PAN at the edges; PlaySound2D is centred.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"
#include "game/audio/AudioParams.h"
#include "game/audio/Sounds.h"

// How one Play of a table sound differs from the plain one.
struct SoundPlay {
    std::optional<AudioParams::Pitch> pitch;
    std::optional<AudioParams::Repetition> repetition;
    // Where on the screen it happens (world position): a placed sound.
    std::optional<Vec3> position;
    bool looping = false;
};

class AudioController : public Component {
public:
    COMPONENT_TYPE(AudioController)

    static inline const std::string SOUNDID_REPEAT_DELIMITER = "#";
    static constexpr float DEFAULT_SPATIAL_BLEND = 0.75f;
    static constexpr std::array<int, 1> DEFAULT_LOOPSOURCE_INDICES = {0};
    static constexpr float DEFAULT_MUFFLE_CUTOFF = 300;
    // Pan of a placed sound at the screen's left and right edges.
    static constexpr float MAX_SCREEN_PAN = 0.6f;

    static AudioController* Instance() { return instance.Get(); }

    void Reflect(Reflector& r) override;
    void Awake() override;
    // Notices loops and music that started or stopped this frame.
    void LateUpdate() override;

    // ---- effects ----
    // A sound of the sound table; null as PlaySound2D's. An id the table lacks plays the clip of that
    // name (or one of its numbered variations) at full volume.
    AudioSource* Play(SoundId sound, const SoundPlay& how = {});
    // -MAX_SCREEN_PAN .. MAX_SCREEN_PAN by the main camera's view of `position`; 0 without a camera.
    static float ScreenPan(Vec3 position);
    // The source of the played effect, or null (empty or unknown id, or rate-limited).
    AudioSource* PlaySound2D(std::string soundId, float volume = 1, float skipToTime = 0,
                             const std::optional<AudioParams::Pitch>& pitch = {},
                             const std::optional<AudioParams::Repetition>& repetition = {},
                             const std::optional<AudioParams::Randomization>& randomization = {},
                             const std::optional<AudioParams::Distortion>& distortion = {}, bool looping = false);
    AudioSource* PlaySound3D(std::string soundId, Vec3 position, float volume = 1, float skipToTime = 0,
                             const std::optional<AudioParams::Pitch>& pitch = {},
                             const std::optional<AudioParams::Repetition>& repetition = {},
                             const std::optional<AudioParams::Randomization>& randomization = {},
                             const std::optional<AudioParams::Distortion>& distortion = {}, bool looping = false);
    // A linear fade of the source's volume; a null or destroyed source is ignored.
    void FadeSourceVolume(AudioSource* source, float volume, float duration, bool obeyTimescale = true);
    void MuffleSource(AudioSource* source, float cutoff = DEFAULT_MUFFLE_CUTOFF);
    void UnMuffleSource(AudioSource* source);
    void SetAllSoundsPaused(bool paused);
    const std::vector<Ref<AudioSource>>& ActiveSFXSources();
    // A piece of music played as an effect that is being heard, or null.
    AudioSource* PlayingMusicEffect() const;

    ClipRef GetAudioClip(const std::string& soundId) const;
    std::string GetRandomVariationOfSound(const std::string& soundPrefix, bool noRepeating);
    bool RepetitionIsTooFrequent(const std::string& soundId, float frequencyMin, const std::string& entrySuffix = "");
    AudioSource* CreateAudioSourceForSound(const std::string& soundId, Vec3 position, bool looping);
    AudioSource* InstantiateAudioObject(const ClipRef& clip, Vec3 position, bool looping);
    // Decibels for an options slider: 0 at full volume, -80 at 0.
    static float GetVolumeFromOptions(int volume, int maxVolume);

    // ---- loop sources (indices into loopSources; ones out of range are ignored) ----
    AudioSource* BaseLoopSource() { return GetLoopSource(0); }
    AudioSource* GetLoopSource(int index);
    // Exact name (case counts).
    ClipRef GetLoop(const std::string& loopName) const;
    // Name ignoring case.
    ClipRef GetLoopClip(const std::string& loopId) const;
    void TrySetLoop(const std::string& loopName, int sourceIndex = 0);
    void SetLoopAndPlay(const std::string& loopName, int sourceIndex = 0, bool looping = true, bool cancelFades = true);
    void RestartLoop(int sourceIndex = 0);
    void StopLoop(int sourceIndex = 0);
    void StopAllLoops();
    void SetLoopPaused(bool paused);
    void ResumeLoop();
    void SetLoopTimeNormalized(float normalizedTime, int loopIndex = 0);
    void MuffleLoop(float cutoff, int loopIndex = 0);
    void UnMuffleLoop(int loopIndex = 0);
    // newLoopStartTime is a fraction of the new clip.
    void CrossFadeLoop(const std::string& loopName, float duration, float volume = 1, float newLoopStartTime = 0);
    // No indices: DEFAULT_LOOPSOURCE_INDICES.
    void FadeOutLoop(float fadeDuration, const std::vector<int>& indices = {});
    void FadeInLoop(float fadeDuration, float toVolume, const std::vector<int>& indices = {});
    void SetLoopVolumeImmediate(float volume, int sourceIndex = 0);
    void SetLoopVolume(float volume, float duration, int sourceIndex = 0, bool cancelOtherFades = true);
    // Stops every fade and cross-fade of the loop sources (effect fades are left alone).
    void CancelFades();

    Sequence DoFadeToVolume(float duration, float volume, int sourceIndex = 0);
    Sequence CrossFade(std::string newLoop, float volume, float duration, float newLoopStartTimeNormalized);

    std::vector<Ref<AudioSource>> loopSources;
    // Effect ids the game plays as music (traced like loops; they follow the
    // music volume, not the effects volume).
    std::vector<std::string> musicIds;
    std::vector<ClipRef> sfx;
    std::vector<ClipRef> loops;
    std::vector<Ref<AudioSource>> activeSFX;
    // Rate-limit key -> real time of the last accepted play (double: a long
    // session would blur a 0.05 s window in single precision).
    std::map<std::string, double> limitedFrequencySounds;
    std::map<std::string, int> lastPlayedSounds;
    bool Fading = false;

private:
    // A loop or piece of music whose start was traced, until its stop is.
    struct HeardLoop {
        Ref<AudioSource> source;
        std::string id;
    };
    bool IsMusic(const std::string& soundId) const;
    // 1..n, uniformly; with noRepeating never the number `key` drew last.
    int DrawVariation(const std::string& key, int count, bool noRepeating);
    static bool Audible(const AudioSource* source);
    void TraceLoopSources();
    void TraceMusicEffects();

    void FadeLoops(float fadeDuration, float toVolume, const std::vector<int>& indices);

    // Per loop source: the clip name traced as playing, empty while silent.
    std::vector<std::string> heardLoopClips;
    std::vector<HeardLoop> heardEffects;

    static inline Ref<AudioController> instance;
};
