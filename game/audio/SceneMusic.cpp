/*
 * Turns requests for a scene's music into calls on the audio controller's loop sources. The static
 * entry points find the scene's instance and end in PlayMusic, which fades out, starts from
 * silence, or queues ChangeOnBar when another piece is heard. That sequence waits for the bar line
 * and then calls HandOver, which swaps the clips. At most one change is pending, because a new
 * request stops the running sequences first. PlayAmbience follows both paths, since starting music
 * cancels the fades of the other loop sources too.
 */
#include "game/audio/SceneMusic.h"

#include <cmath>

#include "engine/assets/Reflect.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/audio/AudioController.h"

REGISTER_COMPONENT(SceneMusic);

namespace {

// HandOver overwrites whatever this source holds, so ambienceSource must be neither this index nor
// 0.
constexpr int TAIL_SOURCE = 1;

// Seconds into the current bar; a clip without a bar length is always on one.
double IntoBar(const AudioSource* source) {
    const double bar = source->Clip() ? source->Clip()->BarSeconds() : 0;
    // With 2-second bars, a position of 5.5 s gives 1.5.
    return bar > 0 ? std::fmod(source->PlaybackTime(), bar) : 0;
}

// A source at volume 0 counts as silent even while it runs, so a piece that has faded out can be
// started again.
bool Heard(const AudioSource* source) {
    return source && source->Alive() && source->Clip() && source->IsPlaying() && source->Volume() > 0;
}

}  // namespace

void SceneMusic::Reflect(Reflector& r) {
    r.Field("music", music);
    r.Field("musicVolume", musicVolume);
    r.Field("ambience", ambience);
    r.Field("ambienceVolume", ambienceVolume);
    r.Field("ambienceSource", ambienceSource);
    r.Field("fadeDuration", fadeDuration);
    r.Field("shopMusic", shopMusic);
    r.Field("trialMusic", trialMusic);
    r.Field("wonMusic", wonMusic);
    r.Field("lostMusic", lostMusic);
}

void SceneMusic::Awake() { instance = this; }

void SceneMusic::Start() { PlayMusic(music); }

// Returns a reference, so the fallback is static and outlives the call. With three pieces, round 3
// or -1 gives the empty name.
const std::string& SceneMusic::PieceOf(const std::vector<std::string>& pieces, int round) {
    static const std::string none;
    return round >= 0 && round < static_cast<int>(pieces.size()) ? pieces[static_cast<size_t>(round)] : none;
}

void SceneMusic::ShopBegins(int round) {
    if (SceneMusic* scene = instance.Get()) scene->PlayMusic(PieceOf(scene->shopMusic, round));
}

void SceneMusic::TrialBegins(int round) {
    if (SceneMusic* scene = instance.Get()) scene->PlayMusic(PieceOf(scene->trialMusic, round));
}

void SceneMusic::SentencingBegins(bool succeeded) {
    SceneMusic* scene = instance.Get();
    AudioController* audio = AudioController::Instance();
    if (!scene || !audio) return;
    const std::string& piece = succeeded ? scene->wonMusic : scene->lostMusic;
    AudioSource* effect = audio->PlayingMusicEffect();
    // A music effect has its own bar line, so the wait follows it and not the base source.
    if (!effect || piece.empty()) {
        scene->PlayMusic(piece);
        return;
    }
    scene->StopAllSequences();
    scene->StartSequence(scene->ChangeOnBar(Ref<AudioSource>(effect), piece));
}

void SceneMusic::PlayMusic(const std::string& loop) {
    AudioController* audio = AudioController::Instance();
    if (!audio) return;
    StopAllSequences();  // a change still waiting for its bar line gives way to this one
    AudioSource* base = audio->BaseLoopSource();
    const bool playing = Heard(base);
    // A request for the piece already heard matches no branch: it plays on, and only the pending
    // change is dropped.
    if (loop.empty()) {
        if (playing) audio->FadeOutLoop(fadeDuration, {0});
    } else if (playing && base->Clip()->Name() != loop && audio->GetLoop(loop)) {
        StartSequence(ChangeOnBar(Ref<AudioSource>(base), loop));
    } else if (!playing && base && audio->GetLoop(loop)) {
        // From silence (even a piece that faded out earlier) it starts over and fades in.
        audio->SetLoopAndPlay(loop, 0);
        // Silenced after the start so that the fade rises from zero; a fadeDuration of 2 gives a
        // one-second fade-in.
        base->SetVolume(0);
        audio->FadeInLoop(fadeDuration * 0.5f, musicVolume, {0});
    }
    PlayAmbience();
}

// Both parameters are taken by value because the sequence outlives the call that started it.
Sequence SceneMusic::ChangeOnBar(Ref<AudioSource> playing, std::string loop) {
    // The position falls back past zero when the bar line passes (or the clip loops).
    double last = playing ? IntoBar(playing.Get()) : 0;
    co_await WaitUntil([playing, &last] {
        // A piece that stops or falls silent has no bar line to wait for, so the change happens at
        // once.
        if (!Heard(playing.Get())) return true;
        const double now = IntoBar(playing.Get());
        // With 2-second bars, going from 1.98 to 0.01 is a crossing, while 1.20 to 1.22 is not.
        const bool crossed = now < last || playing->Clip()->BarSeconds() <= 0;
        last = now;
        return crossed;
    });
    HandOver(playing.Get(), loop);
}

void SceneMusic::HandOver(AudioSource* playing, const std::string& loop) {
    AudioController* audio = AudioController::Instance();
    AudioSource* base = audio ? audio->BaseLoopSource() : nullptr;
    if (!base) return;
    // The old state is read before SetLoopAndPlay puts the new clip on the same source.
    const bool fromBase = playing == base && Heard(base);
    const ClipRef oldClip = base->Clip();
    const double oldTime = base->PlaybackTime();
    const float oldVolume = base->Volume();
    const AudioBus oldBus = base->Bus();
    audio->SetLoopAndPlay(loop, 0);  // also ends any fade still running on the loop channels
    base->SetVolume(musicVolume);
    if (AudioSource* tail = audio->GetLoopSource(TAIL_SOURCE); tail && fromBase) {
        // The old piece goes on from where it was on the second channel, once, and fades away there.
        tail->SetBus(oldBus);
        tail->SetClip(oldClip);
        tail->SetLoop(false);
        tail->SetVolume(oldVolume);
        tail->SetPlaybackTime(oldTime);
        tail->Play();
        // The source may be destroyed during the fade, so the callback holds a Ref and checks it.
        AudioSource::FadeVolume(tail, 0, HANDOVER_SECONDS, {.onComplete = [ref = Ref<AudioSource>(tail)] {
                                    if (ref) ref->Stop();
                                }});
    } else if (Heard(playing)) {
        // The old piece was an effect on its own source, so it can fade where it is.
        audio->FadeSourceVolume(playing, 0, HANDOVER_SECONDS, true);
    }
    PlayAmbience();
}

void SceneMusic::PlayAmbience() {
    AudioController* audio = AudioController::Instance();
    AudioSource* source = audio ? audio->GetLoopSource(ambienceSource) : nullptr;
    if (!source) return;
    const bool sameClip = source->Clip() && source->Clip()->Name() == ambience && source->IsPlaying();
    if (!ambience.empty() && !sameClip) {
        // Fades are left running here, or the music fade-in PlayMusic has just begun would be cut
        // off.
        audio->SetLoopAndPlay(ambience, ambienceSource, true, false);
        source->SetVolume(0);
    }
    const float target = ambience.empty() ? 0.0f : ambienceVolume;
    if (source->Volume() != target) audio->SetLoopVolume(target, fadeDuration, ambienceSource, false);
}
