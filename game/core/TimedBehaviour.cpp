/*
 * Accumulates frame time and calls OnTimerReached when the scaled interval is exceeded, then
 * counts towards a newly drawn interval.
 */
#include "game/core/TimedBehaviour.h"
#include "engine/assets/Reflect.h"
#include "engine/base/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(TimedBehaviour);

void TimedBehaviour::Reflect(Reflector& r) {
    r.Field("unscaledTime", unscaledTime);
    r.Field("originalFrequency", originalFrequency, NON_NEGATIVE);
    r.Field("volatility", volatility);
}

void TimedBehaviour::ManagedLateUpdate() {
    if (Paused()) return;
    if (frequency <= 0) frequency = originalFrequency;
    timer += unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    if (timer > frequency * frequencyMultiplier) {
        // Reset before the callback, so a delay that OnTimerReached adds is kept for the next
        // interval.
        timer = 0;
        frequency = originalFrequency + (Random::Cosmetic::Value() - 0.5f) * volatility;
        OnTimerReached();
    }
}
