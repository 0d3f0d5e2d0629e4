/*
 * Shapes draws from the shared Random source into an offset, a range, a coin toss and a sign.
 */
#include "game/core/CustomRandom.h"
#include "engine/base/Random.h"

float CustomRandom::ZeroCenteredValue() { return Random::Value() - 0.5f; }
float CustomRandom::RandomBetween(float min, float max) { return min + (max - min) * Random::Value(); }
bool CustomRandom::Bool() { return Random::Range(0, 2) == 0; }
float CustomRandom::Sign() { return Random::Range(0, 2) == 0 ? 1.f : -1.f; }
