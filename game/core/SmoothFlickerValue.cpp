/*
 * Eases a value towards a random target every frame and hands it to ApplyValue, while the
 * inherited timer picks new targets.
 */
#include "game/core/SmoothFlickerValue.h"
#include "engine/assets/Reflect.h"
#include "engine/base/Random.h"
#include "engine/time/Time.h"

void SmoothFlickerValue::Reflect(Reflector& r) {
    TimedBehaviour::Reflect(r);
    r.Field("baseValue", baseValue);
    r.Field("valueVolatility", valueVolatility);
    r.Field("valueChangeSpeed", valueChangeSpeed);
}

void SmoothFlickerValue::ManagedInitialize() {
    currentValue = baseValue;
    SetNewIntendedValue();
}

void SmoothFlickerValue::SetNewIntendedValue() { intendedValue = baseValue + Random::Cosmetic::Value() * valueVolatility; }

void SmoothFlickerValue::ManagedUpdate() {
    // Clamped so a long frame cannot overshoot: 0.3 seconds at speed 5 gives 1.5, cut to 1,
    // landing on the target.
    float t = Clamp01(Time::DeltaTime() * valueChangeSpeed);
    currentValue += (intendedValue - currentValue) * t;
    ApplyValue(currentValue);
}
