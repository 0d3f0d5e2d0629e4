/*
 * Thin calls to the AudioController, which is looked up afresh each time. Without one, the play
 * calls return null, and FadeOut accepts that null.
 */
#include "game/scenes/SceneAudio.h"
#include "game/audio/AudioController.h"

AudioSource* SceneAudio::Play(const std::string& soundId, float volume) {
    AudioController* audio = AudioController::Instance();
    return audio ? audio->PlaySound2D(soundId, volume) : nullptr;
}

AudioSource* SceneAudio::PlayLooping(const std::string& soundId, float volume) {
    AudioController* audio = AudioController::Instance();
    // Arguments are positional, so the ones before the final looping flag must be spelled out to
    // reach it.
    return audio ? audio->PlaySound2D(soundId, volume, 0, {}, {}, {}, {}, true) : nullptr;
}

void SceneAudio::FadeOut(AudioSource* source, float duration) {
    AudioController* audio = AudioController::Instance();
    if (audio && source) audio->FadeSourceVolume(source, 0, duration, true);
}
