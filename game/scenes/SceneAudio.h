#pragma once
// The scenes' sound requests: through the run's AudioController, with the
// defaults the scenes use (no skip, no pitch, repetition, randomisation or
// distortion, not looping unless asked). Without a controller nothing plays.
#include <string>
#include "engine/audio/AudioSource.h"

class SceneAudio {
public:
    static AudioSource* Play(const std::string& soundId, float volume);
    // A piece of music that repeats until it is faded out.
    static AudioSource* PlayLooping(const std::string& soundId, float volume);
    // A fade that obeys the time scale; a missing source is ignored.
    static void FadeOut(AudioSource* source, float duration);
};
