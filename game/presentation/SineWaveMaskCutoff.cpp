/*
 * Draws a phase once at initialisation, then sets the cutoff from the scaled game time in each
 * update.
 */
#include "game/presentation/SineWaveMaskCutoff.h"
#include <cmath>
#include "engine/base/Random.h"
#include "engine/render/SpriteMask.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(SineWaveMaskCutoff);

void SineWaveMaskCutoff::Reflect(Reflector& r) {
    r.Field("mask", mask);
    r.Field("speed", speed);
    r.Field("minValue", minValue);
    r.Field("maxValue", maxValue);
    r.Field("offset", offset);
}

void SineWaveMaskCutoff::ManagedInitialize() { offset = Random::Cosmetic::Value() * TWO_PI; }

void SineWaveMaskCutoff::ManagedUpdate() {
    if (!mask) return;
    // Maps the sine from -1..1 to 0..1. A sine of 0 gives 0.5, so limits of 0.2 and 0.6 give a
    // cutoff of 0.4.
    float s = Clamp01(float(std::sin(Time::GameTime() * speed + offset)) * 0.5f + 0.5f);
    mask->alphaCutoff = minValue + s * (maxValue - minValue);
}
