#pragma once
// Swings a sprite mask's alpha cutoff between minValue and maxValue, each
// copy at its own random phase so that neighbours flicker out of step.
#include "engine/scene/Object.h"
#include "game/core/ManagedBehaviour.h"

class SpriteMask;

class SineWaveMaskCutoff : public ManagedBehaviour {
public:
    COMPONENT_TYPE(SineWaveMaskCutoff)

    static constexpr float TWO_PI = 6.2831855f;

    Ref<SpriteMask> mask;
    float speed = 1;
    float minValue = 0, maxValue = 1;
    float offset = 0;  // replaced by a random phase when initialised

    void ManagedInitialize() override;
    void ManagedUpdate() override;
    void Reflect(Reflector& r) override;
};
