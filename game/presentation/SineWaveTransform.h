#pragma once
// Swings one property of its object between its starting value and the
// starting value + magnitude: s = sin(T * speed + timeOffset) * 0.5 + 0.5,
// property = originalMagnitude + magnitude * s, T the scaled game time.
#include "engine/base/Math.h"
#include "game/core/ManagedBehaviour.h"

class SineWaveTransform : public ManagedBehaviour {
public:
    COMPONENT_TYPE(SineWaveTransform)

    Vec3 magnitude{0, 0, 0};
    float speed = 1;       // radians of phase per second
    float timeOffset = 0;  // radians
    Vec3 originalMagnitude{0, 0, 0};

    virtual Vec3 GetMagnitude() const = 0;
    virtual void ApplyTransformation(Vec3 value) = 0;

    void ManagedInitialize() override { originalMagnitude = GetMagnitude(); }
    void ManagedUpdate() override;
    void Reflect(Reflector& r) override;
};
