#pragma once
// The feedback every phase of the courtroom shares: sounds of the sound
// table through the audio controller (silent when there is none, as in a bare
// test world) and the position shake of the scene camera around its resting
// point (0, 0, z).
#include <optional>
#include "engine/base/Math.h"
#include "game/audio/AudioParams.h"
#include "game/audio/Sounds.h"

class AudioSource;
class Camera;

namespace FlowEffects {
// A sound shipped in variations plays one of them (never the same twice running,
// unless the table says otherwise); with a position it is placed on the screen.
AudioSource* PlaySound(SoundId sound, const std::optional<AudioParams::Pitch>& pitch = std::nullopt,
                       const std::optional<AudioParams::Repetition>& repetition = std::nullopt,
                       std::optional<Vec3> position = std::nullopt);
// A piece of music that repeats until it is faded out.
AudioSource* PlayMusic(SoundId sound);
void ShakeCamera(Camera* cam, float intensity, float duration);
// The common feedback shake: 0.04 for 0.2 s.
void CamShake(Camera* cam);
}  // namespace FlowEffects
