#pragma once
// The scenes' sound requests: sounds of the sound table through the run's
// AudioController, centred, from their start, not looping unless asked.
// Without a controller nothing plays.
#include "engine/audio/AudioSource.h"
#include "game/audio/Sounds.h"

class SceneAudio {
public:
    static AudioSource* Play(SoundId sound);
    // A piece of music that repeats until it is faded out.
    static AudioSource* PlayLooping(SoundId sound);
    // A fade that obeys the time scale; a missing source is ignored.
    static void FadeOut(AudioSource* source, float duration);
    // Lets a piece play to the end of its current phrase (`bars` of its bar
    // length), fading out over its last `duration` seconds; a piece without a
    // bar length fades at once. The source sees to it, so it outlives the scene.
    static void EndOnPhrase(AudioSource* source, int bars, float duration);
};
