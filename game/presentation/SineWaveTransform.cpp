/*
 * Adds the swing to the value saved at initialisation, not the current one, so updates never
 * accumulate. At phase 0 the property stands halfway: 1 with magnitude 2 gives 2.
 */
#include "game/presentation/SineWaveTransform.h"
#include <cmath>
#include "engine/assets/Reflect.h"
#include "engine/time/Time.h"

void SineWaveTransform::Reflect(Reflector& r) {
    r.Field("magnitude", magnitude);
    r.Field("speed", speed);
    r.Field("timeOffset", timeOffset);
}

void SineWaveTransform::ManagedUpdate() {
    float s = float(std::sin(Time::GameTime() * speed + timeOffset)) * 0.5f + 0.5f;
    ApplyTransformation(originalMagnitude + magnitude * s);
}
