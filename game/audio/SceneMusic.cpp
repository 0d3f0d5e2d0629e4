/*
 * Turns a scene's named pieces into loop calls on the audio controller, choosing cross-fade,
 * fade-in or fade-out by what the base source is doing at that moment. Start and the two round
 * calls all go through PlayMusic, which ends in PlayAmbience when there is a controller. The round
 * calls reach the scene object through the instance set in Awake.
 */
#include "game/audio/SceneMusic.h"

#include "engine/assets/Reflect.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/audio/AudioController.h"

REGISTER_COMPONENT(SceneMusic);

void SceneMusic::Reflect(Reflector& r) {
    r.Field("music", music);
    r.Field("musicVolume", musicVolume);
    r.Field("ambience", ambience);
    r.Field("ambienceVolume", ambienceVolume);
    r.Field("ambienceSource", ambienceSource);
    r.Field("fadeDuration", fadeDuration);
    r.Field("shopMusic", shopMusic);
    r.Field("trialMusic", trialMusic);
}

void SceneMusic::Awake() { instance = this; }

void SceneMusic::Start() { PlayMusic(music); }

const std::string& SceneMusic::PieceOf(const std::vector<std::string>& pieces, int round) {
    // Static because the caller receives a reference that must outlive this call. With two pieces,
    // rounds 0 and 1 find theirs; round 2 or -1 gets this empty name, which PlayMusic takes as a
    // fade-out.
    static const std::string none;
    return round >= 0 && round < static_cast<int>(pieces.size()) ? pieces[static_cast<size_t>(round)] : none;
}

void SceneMusic::ShopBegins(int round) {
    if (SceneMusic* scene = instance.Get()) scene->PlayMusic(PieceOf(scene->shopMusic, round));
}

void SceneMusic::TrialBegins(int round) {
    if (SceneMusic* scene = instance.Get()) scene->PlayMusic(PieceOf(scene->trialMusic, round));
}

void SceneMusic::PlayMusic(const std::string& loop) {
    AudioController* audio = AudioController::Instance();
    if (!audio) return;
    AudioSource* base = audio->BaseLoopSource();
    // A source at volume 0 counts as silent even if it is still running, so the next piece starts
    // over instead of cross-fading.
    const bool playing = base && base->Clip() && base->IsPlaying() && base->Volume() > 0;
    if (loop.empty()) {
        if (playing) audio->FadeOutLoop(fadeDuration, {0});
    } else if (playing) {
        // The same piece carries on; another one cross-fades in.
        audio->CrossFadeLoop(loop, fadeDuration, musicVolume);
    } else if (base && audio->GetLoop(loop)) {
        // From silence (even a piece that faded out earlier) it starts over and fades in.
        audio->SetLoopAndPlay(loop, 0);
        // Set to 0 before the fade is asked for, so that it rises from silence; it takes half of
        // fadeDuration, 1 second at the default 2.
        base->SetVolume(0);
        audio->FadeInLoop(fadeDuration * 0.5f, musicVolume, {0});
    }
    // Changing the music cancels every loop fade; the room tone goes on towards its level.
    PlayAmbience();
}

void SceneMusic::PlayAmbience() {
    AudioController* audio = AudioController::Instance();
    AudioSource* source = audio ? audio->GetLoopSource(ambienceSource) : nullptr;
    if (!source) return;
    const bool sameClip = source->Clip() && source->Clip()->Name() == ambience && source->IsPlaying();
    if (!ambience.empty() && !sameClip) {
        // The last argument keeps other fades running; cancelling them here would cut off the
        // music fade PlayMusic has just begun.
        audio->SetLoopAndPlay(ambience, ambienceSource, true, false);
        source->SetVolume(0);
    }
    const float target = ambience.empty() ? 0.0f : ambienceVolume;
    if (source->Volume() != target) audio->SetLoopVolume(target, fadeDuration, ambienceSource, false);
}
