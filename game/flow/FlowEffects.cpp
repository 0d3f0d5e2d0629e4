/*
 * Plays sounds and music through the audio controller and shakes a camera. A missing controller or
 * a null camera makes a call do nothing, so callers need no checks of their own, but they must
 * expect a null AudioSource.
 */
#include "game/flow/FlowEffects.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/audio/AudioController.h"

namespace FlowEffects {
AudioSource* PlaySound(const std::string& soundId, float volume, const std::optional<AudioParams::Pitch>& pitch,
                       const std::optional<AudioParams::Repetition>& repetition) {
    AudioController* audio = AudioController::Instance();
    // A sound shipped in numbered variations plays one of them, never the same twice running.
    return audio ? audio->PlaySound2D(soundId, volume, 0, pitch, repetition, AudioParams::Randomization(true))
                 : nullptr;
}

AudioSource* PlayMusic(const std::string& soundId) {
    AudioController* audio = AudioController::Instance();
    return audio ? audio->PlaySound2D(soundId, 1, 0, {}, {}, {}, {}, true) : nullptr;
}

void ShakeCamera(Camera* cam, float intensity, float duration) {
    if (!cam) return;
    // Built from x = 0, y = 0 rather than the current position, so a shake started while another
    // holds the camera off centre does not take that offset for its rest.
    Vec3 rest{0, 0, cam->transform().Position().z};
    Tween::Shake(&cam->gameObject(), rest, {intensity, intensity, 0}, duration);
}

void CamShake(Camera* cam) { ShakeCamera(cam, 0.04f, 0.2f); }
}  // namespace FlowEffects
