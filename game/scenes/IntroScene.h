#pragma once
// The intro: its object scrolls upwards with the music until it passes
// endSceneY, then "Story_1" loads (no fade of its own) and the theme ends on
// its phrase: at once when the picture kept its pace, a few bars into the
// story when Space hurried it.
#include "engine/audio/AudioSource.h"
#include "game/core/ManagedBehaviour.h"

class IntroScene : public ManagedBehaviour {
public:
    COMPONENT_TYPE(IntroScene)

    // The theme's phrases are this many bars long.
    static constexpr int PHRASE_BARS = 2;

    float scrollSpeed = 1;  // world units per second of game time
    float endSceneY = 0;    // world height above which the intro ends
    Ref<AudioSource> musicSource;

    void Start() override;
    void ManagedUpdate() override;
    void Reflect(Reflector& r) override;
};
