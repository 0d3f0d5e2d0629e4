#pragma once
// Jitters the object around where it stood on its first frame: every
// jitterFrequency seconds a new random target inside the unit circle (on it,
// with toFullExtent), approached at jitterSpeed, scaled by amount. An amount
// below one art pixel (0.01) is dropped.
#include "engine/base/Math.h"
#include "game/core/ManagedBehaviour.h"

class JitterPosition : public ManagedBehaviour {
public:
    COMPONENT_TYPE(JitterPosition)

    static constexpr float MIN_AMOUNT = 0.01f;

    bool onlyX = false;
    float jitterSpeed = 5;
    float jitterFrequency = 0.1f;  // seconds between new targets
    bool toFullExtent = false;
    float amount = 0.05f;  // world units
    Vec2 currentJitterValue{0, 0}, intendedJitterValue{0, 0};
    float jitterTimer = 0;
    Vec2 originalPos{0, 0};

    bool UnscaledTime() const { return unscaledTime; }
    void SetUnscaledTime(bool on) { unscaledTime = on; }
    // Disables the jitter and puts the object back (local z becomes 0).
    void Stop();

    void Start() override;
    void ManagedUpdate() override;
    void Reflect(Reflector& r) override;

private:
    bool unscaledTime = false;
};
