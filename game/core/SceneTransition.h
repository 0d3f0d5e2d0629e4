#pragma once
// The scene's fade: a full-screen SpriteMask whose alpha cutoff runs from 1
// (covered: the black cover outside the mask shows everywhere) to 0 (fully
// revealed). The mask sprite's alpha pattern gives the wipe its shape. A
// scene fades in by itself; callers fade out through `instance` before they
// load the next scene, and load it themselves.
#include "engine/render/SpriteMask.h"
#include "engine/sequence/Sequence.h"
#include "game/core/ManagedBehaviour.h"

class SceneTransition : public ManagedBehaviour {
public:
    COMPONENT_TYPE(SceneTransition)

    // A full fade takes 1 / FADE_RATE seconds of game time.
    static constexpr float FADE_RATE = 2;

    // The newest scene's transition (null once its scene is gone).
    static inline Ref<SceneTransition> instance;

    Ref<SpriteMask> mask;

    void ManagedInitialize() override;
    // Stops the running fade and starts a fade in (from black) or out (from where it stands).
    void Transition(bool transitionIn);
    // Covered at once; a running fade goes on from there at its next step.
    void BlackOut();
    Sequence FadeIn();
    Sequence FadeOut();

    float Cutoff() const { return cutoff; }
    void Reflect(Reflector& r) override;

private:
    void SetCutoff(float value);

    float cutoff = 1;
};
