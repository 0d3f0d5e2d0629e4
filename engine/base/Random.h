#pragma once
// The one random source of the game. Seeded once; a seed and the same inputs
// give the same run.
#include <cstdint>
#include "engine/base/Math.h"

namespace Random {
void Seed(uint64_t seed);
uint64_t NextU64();
// Uniform in [0, 1], both ends included.
float Value();
// Uniform float in [min, max].
float Range(float min, float max);
// Uniform integer in [min, max); min when max <= min.
int Range(int min, int max);
Vec2 InsideUnitCircle();
}  // namespace Random
