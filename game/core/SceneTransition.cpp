/*
 * Fades the scene by moving the mask's alpha cutoff a little each frame. Initialization publishes
 * the instance and begins the fade in. Transition stops the running fade first, since two at once
 * would both write the cutoff.
 */
#include "game/core/SceneTransition.h"
#include "engine/assets/Reflect.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(SceneTransition);

void SceneTransition::Reflect(Reflector& r) { r.Field("mask", mask); }

void SceneTransition::ManagedInitialize() {
    instance = Ref<SceneTransition>(this);
    Transition(true);
}

void SceneTransition::Transition(bool transitionIn) {
    StopAllSequences();
    StartSequence(transitionIn ? FadeIn() : FadeOut());
}

void SceneTransition::BlackOut() { SetCutoff(1); }

Sequence SceneTransition::FadeIn() {
    SetCutoff(1);
    while (cutoff > 0) {
        SetCutoff(cutoff - FADE_RATE * Time::DeltaTime());
        co_await EndOfFrame();
    }
    SetCutoff(0);
}

Sequence SceneTransition::FadeOut() {
    // Starts from the current cutoff: from 0.4, the remaining 0.6 takes 0.3 seconds.
    while (cutoff < 1) {
        SetCutoff(cutoff + FADE_RATE * Time::DeltaTime());
        co_await EndOfFrame();
    }
    SetCutoff(1);
}

void SceneTransition::SetCutoff(float value) {
    cutoff = Clamp01(value);
    if (mask) mask->alphaCutoff = cutoff;
}
