#pragma once
// The intro: its object scrolls upwards with the music until it passes
// endSceneY, then "Story_1" loads (no fade of its own) and the music fades.
#include "engine/audio/AudioSource.h"
#include "game/core/ManagedBehaviour.h"

class IntroScene : public ManagedBehaviour {
public:
    COMPONENT_TYPE(IntroScene)

    float scrollSpeed = 1;  // world units per second of game time
    float endSceneY = 0;    // world height above which the intro ends
    Ref<AudioSource> musicSource;

    void Start() override;
    void ManagedUpdate() override;
    void Reflect(Reflector& r) override;
};
