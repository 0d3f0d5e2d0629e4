#pragma once
// A value that drifts smoothly towards a new random target in
// [baseValue, baseValue + valueVolatility], drawn at each timer firing. The
// drift always follows scaled time, even when the timer runs on real time.
#include "game/core/TimedBehaviour.h"

class SmoothFlickerValue : public TimedBehaviour {
public:
    COMPONENT_TYPE(SmoothFlickerValue)

    float baseValue = 0;
    float valueVolatility = 1;
    float valueChangeSpeed = 1;  // fraction of the way to the target per second
    float currentValue = 0, intendedValue = 0;

    virtual void ApplyValue(float value) = 0;
    void SetNewIntendedValue();

    void ManagedInitialize() override;
    void OnTimerReached() override { SetNewIntendedValue(); }
    void ManagedUpdate() override;
    void Reflect(Reflector& r) override;
};
