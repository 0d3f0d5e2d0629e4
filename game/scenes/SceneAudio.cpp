/*
 * Passes the scenes' sound requests to the AudioController and times how music ends. Starting a
 * sound returns its source, or null without a controller, and the fades accept that null. A phrase
 * ending works out its start time once, then leaves a sequence on the source to wait for it.
 */
#include "game/scenes/SceneAudio.h"
#include <algorithm>
#include <cmath>
#include "game/audio/AudioController.h"

AudioSource* SceneAudio::Play(SoundId sound) {
    AudioController* audio = AudioController::Instance();
    return audio ? audio->Play(sound) : nullptr;
}

AudioSource* SceneAudio::PlayLooping(SoundId sound) {
    AudioController* audio = AudioController::Instance();
    return audio ? audio->Play(sound, {.looping = true}) : nullptr;
}

namespace {

// When the fade must begin: the first phrase end at least `duration` ahead, less `duration`.
double FadeStart(const AudioSource& source, int bars, float duration) {
    const double now = source.PlaybackTime();
    const double phrase = source.Clip()->BarSeconds() * bars;
    if (phrase <= 0) return now;
    // With 8 s phrases and a 3 s fade, at 10 s the phrase ends at 16 and the fade starts at 13. At
    // 14 s only 2 s remain, so the end moves to 24 and the start to 21.
    double end = std::ceil(now / phrase) * phrase;
    if (end - now < duration) end += phrase;
    return std::min(end, source.Clip()->Length()) - duration;
}

Sequence FadeOnPhrase(Ref<AudioSource> source, double start, float duration) {
    // A source that is gone or has stopped also ends the wait, so the sequence cannot hang.
    co_await WaitUntil([source, start] { return !source || !source->IsPlaying() || source->PlaybackTime() >= start; });
    // Real time: the music keeps its own pace whatever the picture does.
    AudioController* audio = AudioController::Instance();
    if (audio && source) audio->FadeSourceVolume(source.Get(), 0, duration, false);
}

}  // namespace

void SceneAudio::EndOnPhrase(AudioSource* source, int bars, float duration) {
    if (!source || !source->Alive() || !source->Clip()) return;
    source->StartSequence(FadeOnPhrase(Ref<AudioSource>(source), FadeStart(*source, bars, duration), duration));
}

void SceneAudio::FadeOut(AudioSource* source, float duration) {
    AudioController* audio = AudioController::Instance();
    if (audio && source) audio->FadeSourceVolume(source, 0, duration, true);
}
