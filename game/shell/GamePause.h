#pragma once
// The game standing still behind the pause menu: the pause gate PauseAll
// holds the menu, the clocks stop (so sequences, value animations, animators
// and delayed destruction wait), effects pause and the music ducks. Input
// given meanwhile never reaches the game: on resume it reads as if it had
// followed the last frame it saw. Pause and Resume are made at the start of a
// frame, so every frame is wholly paused or wholly running. A `pause` trace
// event marks each change.
#include "engine/input/Input.h"
#include "engine/scene/Object.h"

class GamePause {
public:
    static bool Paused() { return paused; }
    static void Pause(Object* holder);
    static void Resume();
    // Forgets a pause without a trace or touching the clocks (end of the run).
    static void Reset();

private:
    static inline bool paused = false;
    static inline Ref<Object> holder;
    static inline HeldControls seen;
};
