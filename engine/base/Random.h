#pragma once
// The one random source of the game. Seeded once; a seed and the same inputs
// give the same run. Draws that only animate (a blink's timing, a flicker)
// take the Cosmetic stream, seeded from the same seed: their clocks then
// never shift what the main stream deals out next, so a run continued from a
// save draws exactly what the unbroken run would.
#include <array>
#include <cstdint>
#include "engine/base/Math.h"

namespace Random {
void Seed(uint64_t seed);
// The whole state, so a saved run continues with the same draws.
using State = std::array<uint64_t, 4>;
State GetState();
// False (state unchanged) for the all-zero state, which the generator cannot leave.
bool SetState(const State& state);
uint64_t NextU64();
// Uniform in [0, 1], both ends included.
float Value();
// Uniform float in [min, max].
float Range(float min, float max);
// Uniform integer in [min, max); min when max <= min.
int Range(int min, int max);
Vec2 InsideUnitCircle();

namespace Cosmetic {
float Value();
float Range(float min, float max);
int Range(int min, int max);
Vec2 InsideUnitCircle();
}  // namespace Cosmetic
}  // namespace Random
