#include "game/scenes/SceneAudio.h"
#include "game/audio/AudioController.h"

AudioSource* SceneAudio::Play(SoundId sound) {
    AudioController* audio = AudioController::Instance();
    return audio ? audio->Play(sound) : nullptr;
}

AudioSource* SceneAudio::PlayLooping(SoundId sound) {
    AudioController* audio = AudioController::Instance();
    return audio ? audio->Play(sound, {.looping = true}) : nullptr;
}

void SceneAudio::FadeOut(AudioSource* source, float duration) {
    AudioController* audio = AudioController::Instance();
    if (audio && source) audio->FadeSourceVolume(source, 0, duration, true);
}
