/*
 * Plays the game's sound effects and drives its loop channels. Play resolves a sound through the
 * sound table and passes a clip name to PlaySound2D or PlaySound3D, which create an audio object
 * for each effect. Loops instead reuse the fixed sources in loopSources, and their fades run as
 * sequences beside volume animations, so CancelFades has to stop both. LateUpdate compares what
 * can be heard with what was heard last time and traces the changes; that pass also destroys
 * looping effects that have gone silent.
 */
#include "game/audio/AudioController.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Trace.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioModule.h"
#include "engine/render/Camera.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"

REGISTER_COMPONENT(AudioController);

namespace {

// Bounds the search for a different variation, which could not end when there is only one to draw.
constexpr int MAX_VARIATION_REDRAWS = 100;
constexpr float LOOP_END_MARGIN = 0.1f;
// Counted in clip lengths: an effect of 2 seconds has its object destroyed after 6, which leaves
// time for one slowed to half speed to finish.
constexpr float EFFECT_LIFETIME_LENGTHS = 3;

// Culture-independent: sound ids are ASCII.
std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

void AudioController::Reflect(Reflector& r) {
    r.Field("loopSources", loopSources);
    r.Field("musicIds", musicIds);
}

void AudioController::Awake() {
    // A second controller destroys its own object and returns before it loads clips or replaces
    // the instance, so the first one keeps its channels and state.
    if (AudioController* existing = Instance(); existing && existing != this) {
        World::Destroy(&gameObject());
        return;
    }
    instance = this;
    transform().SetParent(nullptr);
    World::DontDestroyOnLoad(&gameObject());
    const auto& effects = AudioLibrary::Folder("Audio/SFX");
    sfx.insert(sfx.end(), effects.begin(), effects.end());
    const auto& loopClips = AudioLibrary::Folder("Audio/Loops");
    loops.insert(loops.end(), loopClips.begin(), loopClips.end());
    // The loop channels carry music, but the room tone's channel plays on the ambience bus.
    for (const Ref<AudioSource>& source : loopSources)
        if (source) source->SetBus(AudioBus::Music);
}

// ------------------------------------------------------------------ tracing

bool AudioController::IsMusic(const std::string& soundId) const {
    // The bus in the sound table decides first. The musicIds list, compared without regard to
    // case, can add music that the table doesn't mark but can't take any away.
    if (const SoundEntry* entry = AudioModule::Sounds().OfClip(soundId); entry && entry->bus == AudioBus::Music)
        return true;
    const std::string wanted = Lower(soundId);
    return std::any_of(musicIds.begin(), musicIds.end(),
                       [&wanted](const std::string& id) { return Lower(id) == wanted; });
}

// A paused source still counts: pausing is not stopping.
bool AudioController::Audible(const AudioSource* source) {
    // Volume 0 counts as silence, so a sound faded out completely is reported as stopped even
    // while its source still plays.
    return source && source->Alive() && source->Clip() && (source->IsPlaying() || source->IsPaused()) &&
           source->Volume() > 0;
}

// Works on the state at the time of the call, so a loop stopped and restarted with the same clip
// between two calls leaves no trace.
void AudioController::LateUpdate() {
    TraceLoopSources();
    TraceMusicEffects();
}

void AudioController::TraceLoopSources() {
    // Keeps one remembered name for each channel; a new entry starts empty, which stands for
    // silence.
    heardLoopClips.resize(loopSources.size());
    for (size_t i = 0; i < loopSources.size(); ++i) {
        const AudioSource* source = loopSources[i].Get();
        static const std::string SILENT;
        const std::string& now = Audible(source) ? source->Clip()->Name() : SILENT;
        std::string& heard = heardLoopClips[i];
        if (now == heard) continue;
        // A change from one clip straight to another gives a stop for the old name and then a
        // start for the new one.
        if (!heard.empty()) TraceEvent("soundstop").Str("id", heard);
        if (!now.empty()) {
            TraceEvent("sound")
                .Str("id", now)
                .Num("volume", source->Volume())
                .Num("pitch", source->Pitch())
                .Bool("loop", true);
        }
        heard = now;
    }
}

void AudioController::TraceMusicEffects() {
    // The predicate does the work as well as the choosing: it traces the stop and destroys a
    // looping source before its entry is erased. A source that has already been destroyed is
    // traced as stopped too.
    std::erase_if(heardEffects, [](const HeardLoop& heard) {
        if (Audible(heard.source.Get())) return false;
        TraceEvent("soundstop").Str("id", heard.id);
        // Faded out for good: a looping effect would otherwise hold its voice for ever.
        if (heard.source && heard.source->Loop()) World::Destroy(&heard.source->gameObject());
        return true;
    });
}

// ------------------------------------------------------------------ effects

AudioSource* AudioController::PlaySound2D(std::string soundId, float volume, float skipToTime,
                                          const std::optional<AudioParams::Pitch>& pitch,
                                          const std::optional<AudioParams::Repetition>& repetition,
                                          const std::optional<AudioParams::Randomization>& randomization,
                                          const std::optional<AudioParams::Distortion>& distortion, bool looping) {
    // Plays as a positioned sound at the origin first, then removes the spatial blend and the pan
    // that PlaySound3D worked out for that point. The object also outlives a scene change, so the
    // sound isn't cut off by one.
    AudioSource* source = PlaySound3D(std::move(soundId), {0, 0, 0}, volume, skipToTime, pitch, repetition,
                                      randomization, distortion, looping);
    if (source) {
        source->SetSpatialBlend(0);
        source->SetPan(0);
        World::DontDestroyOnLoad(&source->gameObject());
    }
    return source;
}

AudioSource* AudioController::PlaySound3D(std::string soundId, Vec3 position, float volume, float skipToTime,
                                          const std::optional<AudioParams::Pitch>& pitch,
                                          const std::optional<AudioParams::Repetition>& repetition,
                                          const std::optional<AudioParams::Randomization>& randomization,
                                          const std::optional<AudioParams::Distortion>& distortion, bool looping) {
    // Checked on the id before a variation is chosen, so all variations of a sound share one
    // limit. A refused sound returns null and leaves no trace event.
    if (repetition && RepetitionIsTooFrequent(soundId, repetition->minRepetitionFrequency, repetition->entryId)) {
        return nullptr;
    }
    // From here on soundId names the chosen variation, and the clip lookup, the trace and the
    // music check all use that name.
    if (randomization) soundId = GetRandomVariationOfSound(soundId, randomization->noRepeating);

    AudioSource* source = CreateAudioSourceForSound(soundId, position, looping);
    if (source) {
        source->SetVolume(volume);
        // skipToTime is a fraction of the clip, not seconds: 0.5 starts a clip of 4 seconds at 2.
        source->SetPlaybackTime(source->Clip()->Length() * skipToTime);
        if (pitch) source->SetPitch(pitch->pitch);
        source->SetPan(ScreenPan(position));
        if (distortion && distortion->muffled) MuffleSource(source, DEFAULT_MUFFLE_CUTOFF);
        activeSFX.emplace_back(source);
    }

    // Music played as an effect is followed like a loop even when it plays once, so that its end
    // is traced as well.
    const bool loop = looping || IsMusic(soundId);
    {
        TraceEvent event("sound");
        event.Str("id", soundId).Num("volume", volume).Num("pitch", pitch ? pitch->pitch : 1.0f).Bool("loop", loop);
        // A missing clip is still traced, marked as not found, while the caller gets null.
        if (!source) event.Bool("found", false);
    }
    // TraceMusicEffects takes over from here: it reports the stop and, for a looping source,
    // destroys the object.
    if (source && loop) heardEffects.push_back({Ref<AudioSource>(source), soundId});
    return source;
}

void AudioController::FadeSourceVolume(AudioSource* source, float volume, float duration, bool obeyTimescale) {
    AudioSource::FadeVolume(source, volume, duration, {.realTime = !obeyTimescale});
}

void AudioController::MuffleSource(AudioSource* source, float cutoff) {
    if (!source || !source->Alive()) return;
    source->gameObject().AddComponent<AudioLowPassFilter>()->SetCutoffFrequency(cutoff);
}

void AudioController::UnMuffleSource(AudioSource* source) {
    if (!source || !source->Alive()) return;
    if (AudioLowPassFilter* filter = source->GetComponent<AudioLowPassFilter>()) World::Destroy(filter);
}

void AudioController::SetAllSoundsPaused(bool paused) {
    // ActiveSFXSources drops destroyed sources first, which is why the loop uses each one without
    // a null check.
    for (const Ref<AudioSource>& source : ActiveSFXSources()) {
        if (paused)
            source->Pause();
        else
            source->UnPause();
    }
}

AudioSource* AudioController::PlayingMusicEffect() const {
    // Entries are in the order they were started, so the oldest music effect still heard is
    // returned. A paused one counts.
    for (const HeardLoop& heard : heardEffects) {
        AudioSource* source = heard.source.Get();
        if (Audible(source) && IsMusic(heard.id)) return source;
    }
    return nullptr;
}

const std::vector<Ref<AudioSource>>& AudioController::ActiveSFXSources() {
    std::erase_if(activeSFX, [](const Ref<AudioSource>& source) { return !source; });
    return activeSFX;
}

// Ignores case, and the first match in load order wins; an unknown id gives null.
ClipRef AudioController::GetAudioClip(const std::string& soundId) const {
    const std::string wanted = Lower(soundId);
    for (const ClipRef& clip : sfx) {
        if (Lower(clip->Name()) == wanted) return clip;
    }
    return nullptr;
}

std::string AudioController::GetRandomVariationOfSound(const std::string& soundPrefix, bool noRepeating) {
    if (soundPrefix.empty()) return "";
    // The delimiter is part of the stem, so a longer name that merely begins with the same letters
    // isn't counted.
    const std::string stem = Lower(soundPrefix) + SOUNDID_REPEAT_DELIMITER;
    const int variations = static_cast<int>(std::count_if(sfx.begin(), sfx.end(), [&stem](const ClipRef& clip) {
        return clip && Lower(clip->Name()).starts_with(stem);
    }));
    if (variations == 0) return soundPrefix;
    // Only the number of matches is known here, so the variations must be numbered from 1 without
    // gaps: three matches give a suffix of 1, 2 or 3.
    return soundPrefix + SOUNDID_REPEAT_DELIMITER + std::to_string(DrawVariation(soundPrefix, variations, noRepeating));
}

int AudioController::DrawVariation(const std::string& key, int count, bool noRepeating) {
    // The upper bound is exclusive: a count of 3 draws from 1 to 3.
    int k = Random::Range(1, count + 1);
    if (noRepeating) {
        const auto last = lastPlayedSounds.find(key);
        if (last != lastPlayedSounds.end()) {
            int redraws = 0;
            // With a single variation each redraw gives the same number, so after its first play
            // the loop runs to the cap and the number is repeated.
            while (k == last->second && redraws < MAX_VARIATION_REDRAWS) {
                k = Random::Range(1, count + 1);
                ++redraws;
            }
            if (redraws >= MAX_VARIATION_REDRAWS - 1)
                Log::Debug("Broke out of infinite loop! AudioController.PlayRandomSound.");
        }
        // Remembered only for draws that avoid repeats; other draws neither read nor change the
        // last number.
        lastPlayedSounds[key] = k;
    }
    return k;
}

AudioSource* AudioController::Play(SoundId sound, const SoundPlay& how) {
    const std::string id(sound.key);
    const SoundEntry* entry = AudioModule::Sounds().Find(id);
    if (!entry) {
        // Content without a table (a bare test world, an old mod): the clip of that name at full volume.
        if (how.position)
            return PlaySound3D(id, *how.position, 1, 0, how.pitch, how.repetition, AudioParams::Randomization(true), {},
                               how.looping);
        return PlaySound2D(id, 1, 0, how.pitch, how.repetition, AudioParams::Randomization(true), {}, how.looping);
    }
    // The limit is applied to the sound's id here, and the calls below pass no repetition. A
    // second check in PlaySound3D would refuse the sound just allowed whenever its clip has the
    // same name as its id.
    if (how.repetition && RepetitionIsTooFrequent(id, how.repetition->minRepetitionFrequency, how.repetition->entryId))
        return nullptr;
    const int count = static_cast<int>(entry->clips.size());
    // Draws count from 1 and the clip list from 0, hence the minus one. A single clip is taken
    // without a draw.
    const std::string& clip =
        count > 1 ? entry->clips[static_cast<size_t>(DrawVariation(id, count, entry->noRepeat) - 1)] : entry->clips[0];
    if (how.position)
        return PlaySound3D(clip, *how.position, entry->volume, 0, how.pitch, {}, {}, {}, how.looping);
    return PlaySound2D(clip, entry->volume, 0, how.pitch, {}, {}, {}, how.looping);
}

float AudioController::ScreenPan(Vec3 position) {
    const Camera* camera = Camera::Main();
    if (!camera) return 0;
    const float x = camera->WorldToViewportPoint(position).x;
    // std::clamp would let NaN through, so a position that can't be projected is centred instead.
    if (!std::isfinite(x)) return 0;
    // Maps the viewport's 0 to 1 onto -1 to 1 before scaling: x 0.75 gives half of MAX_SCREEN_PAN,
    // and anything past a screen edge gets the full pan of that side.
    return std::clamp(x * 2 - 1, -1.0f, 1.0f) * MAX_SCREEN_PAN;
}

bool AudioController::RepetitionIsTooFrequent(const std::string& soundId, float frequencyMin,
                                              const std::string& entrySuffix) {
    const std::string key = soundId + entrySuffix;
    const double now = Time::RealTime();
    const auto last = limitedFrequencySounds.find(key);
    // With a minimum of 0.1 and a last play at 5.0, a call at 5.05 is refused and one at 5.2
    // passes. Refused calls don't update the time, so a steady stream of them can't block the
    // sound for good.
    if (last == limitedFrequencySounds.end() || last->second < now - frequencyMin) {
        limitedFrequencySounds[key] = now;
        return false;
    }
    return true;
}

// An empty id or an unknown clip gives null, and no object is created.
AudioSource* AudioController::CreateAudioSourceForSound(const std::string& soundId, Vec3 position, bool looping) {
    if (soundId.empty()) return nullptr;
    const ClipRef clip = GetAudioClip(soundId);
    return clip ? InstantiateAudioObject(clip, position, looping) : nullptr;
}

AudioSource* AudioController::InstantiateAudioObject(const ClipRef& clip, Vec3 position, bool looping) {
    GameObject* object = World::CreateObject("Audio_" + clip->Name());
    object->transform().SetPosition(position);
    AudioSource* source = object->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetSpatialBlend(DEFAULT_SPATIAL_BLEND);
    // The bus is chosen before Play, so the sound starts on the right one. The table's entry wins
    // over the musicIds list.
    if (const SoundEntry* entry = AudioModule::Sounds().OfClip(clip->Name()))
        source->SetBus(entry->bus);
    else if (IsMusic(clip->Name()))
        source->SetBus(AudioBus::Music);
    source->Play();
    // A looping effect gets no timed destruction; it lives until it is stopped or faded out and
    // TraceMusicEffects removes it.
    if (looping)
        source->SetLoop(true);
    else
        World::Destroy(object, static_cast<float>(clip->Length() * EFFECT_LIFETIME_LENGTHS));
    return source;
}

float AudioController::GetVolumeFromOptions(int volume, int maxVolume) {
    // A zero or negative maximum, or a negative volume, reads as silence rather than NaN.
    const float ratio =
        maxVolume > 0 ? std::max(0.0f, static_cast<float>(volume) / static_cast<float>(maxVolume)) : 0.0f;
    // The fifth root makes the curve steep near silence: ratio 0 gives -80, one half gives about
    // -10.4, and 1 gives 0.
    return (1.0f - std::pow(ratio, 0.2f)) * -80.0f;
}

// ------------------------------------------------------------- loop sources

AudioSource* AudioController::GetLoopSource(int index) {
    // An index out of range gives null, as does a channel whose source is gone, so callers need
    // only one check.
    if (index < 0 || index >= static_cast<int>(loopSources.size())) return nullptr;
    return loopSources[static_cast<size_t>(index)].Get();
}

// Matches the name exactly, unlike GetLoopClip, which ignores case.
ClipRef AudioController::GetLoop(const std::string& loopName) const {
    for (const ClipRef& clip : loops) {
        if (clip->Name() == loopName) return clip;
    }
    return nullptr;
}

ClipRef AudioController::GetLoopClip(const std::string& loopId) const {
    const std::string wanted = Lower(loopId);
    for (const ClipRef& clip : loops) {
        if (Lower(clip->Name()) == wanted) return clip;
    }
    return nullptr;
}

void AudioController::TrySetLoop(const std::string& loopName, int sourceIndex) {
    AudioSource* source = GetLoopSource(sourceIndex);
    ClipRef clip = GetLoop(loopName);
    // Without both a source and a clip the channel stays as it was.
    if (!source || !clip) return;
    // Looked up while clip is still valid, as it is moved into the source below.
    const SoundEntry* entry = AudioModule::Sounds().OfClip(clip->Name());
    source->SetBus(entry ? entry->bus : AudioBus::Music);
    source->SetClip(std::move(clip));
    source->SetPitch(1);
}

void AudioController::SetLoopAndPlay(const std::string& loopName, int sourceIndex, bool looping, bool cancelFades) {
    // Must come before RestartLoop: cancelling a fade puts back the volume it started from, and
    // the restart then sets its own.
    if (cancelFades) CancelFades();
    TrySetLoop(loopName, sourceIndex);
    RestartLoop(sourceIndex);
    if (AudioSource* source = GetLoopSource(sourceIndex)) source->SetLoop(looping);
}

void AudioController::RestartLoop(int sourceIndex) {
    AudioSource* source = GetLoopSource(sourceIndex);
    if (!source) return;
    source->Stop();
    source->SetPlaybackTime(0);
    // A fade may have left the channel at 0, so the volume is reset along with the position and
    // pitch.
    source->SetVolume(1);
    source->SetPitch(1);
    source->Play();
}

void AudioController::StopLoop(int sourceIndex) {
    if (AudioSource* source = GetLoopSource(sourceIndex)) source->Stop();
}

void AudioController::StopAllLoops() {
    CancelFades();
    for (const Ref<AudioSource>& source : loopSources) {
        if (source) source->Stop();
    }
}

void AudioController::SetLoopPaused(bool paused) {
    for (const Ref<AudioSource>& source : loopSources) {
        if (!source) continue;
        if (paused)
            source->Pause();
        else
            source->UnPause();
    }
}

void AudioController::ResumeLoop() {
    for (const Ref<AudioSource>& source : loopSources) {
        if (!source) continue;
        source->UnPause();
        // Unpausing alone doesn't start a source that was stopped, so each channel that is still
        // not playing is played.
        if (!source->IsPlaying()) source->Play();
    }
}

void AudioController::SetLoopTimeNormalized(float normalizedTime, int loopIndex) {
    AudioSource* source = GetLoopSource(loopIndex);
    if (!source || !source->Clip()) return;
    const double length = source->Clip()->Length();
    // Keeps the position short of the clip's end: for 10 seconds, a value of 1 gives 9.9. A clip
    // shorter than the margin starts at 0.
    const double latest = std::max(0.0, length - LOOP_END_MARGIN);
    source->SetPlaybackTime(std::clamp(length * normalizedTime, 0.0, latest));
}

void AudioController::MuffleLoop(float cutoff, int loopIndex) { MuffleSource(GetLoopSource(loopIndex), cutoff); }

void AudioController::UnMuffleLoop(int loopIndex) { UnMuffleSource(GetLoopSource(loopIndex)); }

void AudioController::CrossFadeLoop(const std::string& loopName, float duration, float volume, float newLoopStartTime) {
    AudioSource* base = GetLoopSource(0);
    // Both early returns come before CancelFades, so asking for the current loop or an unknown one
    // leaves running fades alone.
    if (base && base->Clip() && base->Clip()->Name() == loopName) return;
    if (!GetLoop(loopName)) return;
    CancelFades();
    StartSequence(CrossFade(loopName, volume, duration, newLoopStartTime));
}

void AudioController::FadeOutLoop(float fadeDuration, const std::vector<int>& indices) {
    FadeLoops(fadeDuration, 0, indices);
}

void AudioController::FadeInLoop(float fadeDuration, float toVolume, const std::vector<int>& indices) {
    FadeLoops(fadeDuration, toVolume, indices);
}

void AudioController::FadeLoops(float fadeDuration, float toVolume, const std::vector<int>& indices) {
    // Cancels once, before any of the new fades start; doing so inside the loop would stop the
    // fades just begun for earlier channels.
    CancelFades();
    const std::vector<int> chosen =
        indices.empty() ? std::vector<int>(DEFAULT_LOOPSOURCE_INDICES.begin(), DEFAULT_LOOPSOURCE_INDICES.end())
                        : indices;
    for (int index : chosen) StartSequence(DoFadeToVolume(fadeDuration, toVolume, index));
}

void AudioController::SetLoopVolumeImmediate(float volume, int sourceIndex) {
    CancelFades();
    if (AudioSource* source = GetLoopSource(sourceIndex)) source->SetVolume(volume);
}

void AudioController::SetLoopVolume(float volume, float duration, int sourceIndex, bool cancelOtherFades) {
    if (cancelOtherFades) CancelFades();
    StartSequence(DoFadeToVolume(duration, volume, sourceIndex));
}

void AudioController::CancelFades() {
    // Stopping the sequences doesn't stop the volume animations they started, so those are
    // cancelled on each source too. Tween::Cancel puts a begun animation back to its start value,
    // so a channel caught in mid-fade returns to its earlier volume.
    StopAllSequences();
    for (const Ref<AudioSource>& source : loopSources) {
        if (source) Tween::Cancel(source.Get());
    }
    // A sequence stopped during its wait never reaches its own reset of this flag.
    Fading = false;
}

Sequence AudioController::DoFadeToVolume(float duration, float volume, int sourceIndex) {
    Fading = true;
    AudioSource::FadeVolume(GetLoopSource(sourceIndex), volume, duration, {.curve = &Curves::EaseInOut()});
    // The volume animation runs by itself; the wait lasts as long, so a sequence that awaits this
    // one goes on when the fade is due to end.
    co_await Wait(duration);
    Fading = false;
}

// The name is taken by value because the sequence outlives the call that started it, and a
// reference could be left dangling after the first wait.
Sequence AudioController::CrossFade(std::string newLoop, float volume, float duration,
                                    float newLoopStartTimeNormalized) {
    AudioSource* base = GetLoopSource(0);
    if (base && base->Clip() && base->IsPlaying()) {
        // Channel 1 fades out in a sequence of its own while channel 0 is awaited, so both fall
        // together. A duration of 4 gives 2 seconds out and 2 in; if channel 0 isn't playing, only
        // the fade in is run.
        StartSequence(DoFadeToVolume(duration * 0.5f, 0, 1));
        co_await DoFadeToVolume(duration * 0.5f, 0, 0);
    }
    TrySetLoop(newLoop, 0);
    if (AudioSource* source = GetLoopSource(0)) {
        source->SetPlaybackTime(0);
        source->Play();
    }
    // Needs the new clip in place, since the position is a fraction of that clip's length.
    SetLoopTimeNormalized(newLoopStartTimeNormalized, 0);
    co_await DoFadeToVolume(duration * 0.5f, volume, 0);
}
