/*
 * Passes sounds and music to the audio controller and camera shakes to the tween system, keeping
 * no state of its own. Without a controller the sound calls return null.
 */
#include "game/flow/FlowEffects.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/audio/AudioController.h"

namespace FlowEffects {
AudioSource* PlaySound(SoundId sound, const std::optional<AudioParams::Pitch>& pitch,
                       const std::optional<AudioParams::Repetition>& repetition, std::optional<Vec3> position) {
    AudioController* audio = AudioController::Instance();
    return audio ? audio->Play(sound, {.pitch = pitch, .repetition = repetition, .position = position}) : nullptr;
}

AudioSource* PlayMusic(SoundId sound) {
    AudioController* audio = AudioController::Instance();
    return audio ? audio->Play(sound, {.looping = true}) : nullptr;
}

void ShakeCamera(Camera* cam, float intensity, float duration) {
    if (!cam) return;
    // Built from fixed zeros, not the camera's current x and y, so a shake begun during another
    // does not adopt a displaced position as its rest.
    Vec3 rest{0, 0, cam->transform().Position().z};
    Tween::Shake(&cam->gameObject(), rest, {intensity, intensity, 0}, duration);
}

void CamShake(Camera* cam) { ShakeCamera(cam, 0.04f, 0.2f); }
}  // namespace FlowEffects
