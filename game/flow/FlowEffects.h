#pragma once
// The feedback every phase of the courtroom shares: sounds through the audio
// controller (silent when there is none, as in a bare test world) and the
// position shake of the scene camera around its resting point (0, 0, z).
#include <optional>
#include <string>
#include "game/audio/AudioParams.h"

class AudioSource;
class Camera;

namespace FlowEffects {
AudioSource* PlaySound(const std::string& soundId, float volume = 1,
                       const std::optional<AudioParams::Pitch>& pitch = std::nullopt,
                       const std::optional<AudioParams::Repetition>& repetition = std::nullopt);
// A piece of music that repeats until it is faded out.
AudioSource* PlayMusic(const std::string& soundId);
void ShakeCamera(Camera* cam, float intensity, float duration);
// The common feedback shake: 0.04 for 0.2 s.
void CamShake(Camera* cam);
}  // namespace FlowEffects
