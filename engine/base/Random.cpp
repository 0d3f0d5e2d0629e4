/*
 * Keeps one generator state for the whole process. The floats, integers and points all draw from
 * NextU64, so a draw by one caller shifts what the others get next. The state has no lock.
 */
#include "engine/base/Random.h"

namespace {
// xoshiro256** seeded by splitmix64: fast, small, reproducible across platforms.
uint64_t state[4];

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// k must be 1 to 63, since a shift by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Fills the state during static initialization, since this generator yields only zeros from an
// all-zero state.
struct AutoSeed {
    AutoSeed() { Random::Seed(1); }
} autoSeed;
}  // namespace

namespace Random {
void Seed(uint64_t seed) {
    uint64_t x = seed;
    for (auto& s : state) s = SplitMix(x);
}

uint64_t NextU64() {
    const uint64_t result = Rotl(state[1] * 5, 7) * 9;
    const uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 45);
    return result;
}

float Value() {
    // 24 random bits over 2^24 - 1 steps reach both 0 and 1 exactly.
    return float(NextU64() >> 40) / float((1u << 24) - 1);
}

float Range(float min, float max) { return min + (max - min) * Value(); }

int Range(int min, int max) {
    // An empty range draws nothing, so the sequence does not advance.
    if (max <= min) return min;
    // Widened first because the span of two ints can exceed an int. From -3 to 2 the span is 5,
    // giving -3 to 1.
    uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    return int(int64_t(min) + int64_t(NextU64() % span));
}

Vec2 InsideUnitCircle() {
    for (;;) {
        // Braces evaluate left to right, so x takes the first draw on every compiler. Points
        // outside the circle are redrawn, so the number of draws varies.
        Vec2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.SqrLength() <= 1.f) return p;
    }
}
}  // namespace Random
