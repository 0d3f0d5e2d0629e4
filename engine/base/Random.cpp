/*
 * Two generators share one implementation: the plain Random functions draw from main, those in
 * Random::Cosmetic from cosmetic. Seed sets both from one number, and a static object calls it
 * with 1 at start-up, so a run that never seeds still has a usable state. GetState and SetState
 * cover the main stream alone; restoring a state leaves the cosmetic stream where it was.
 */
#include "engine/base/Random.h"

namespace {
// xoshiro256** seeded by splitmix64: fast, small, reproducible across platforms.
struct Generator {
    uint64_t state[4];

    void Seed(uint64_t seed) {
        uint64_t x = seed;
        // SplitMix advances x by reference and maps different inputs to different outputs, so at
        // most one word can be zero and even seed 0 gives a usable state.
        for (auto& s : state) s = SplitMix(x);
    }

    uint64_t Next() {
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
        return float(Next() >> 40) / float((1u << 24) - 1);
    }

    float Range(float min, float max) { return min + (max - min) * Value(); }

    int Range(int min, int max) {
        if (max <= min) return min;
        // Widened to 64 bits because the span may not fit an int: -2000000000 to 2000000000 is
        // 4000000000.
        uint64_t span = uint64_t(int64_t(max) - int64_t(min));
        return int(int64_t(min) + int64_t(Next() % span));
    }

    Vec2 InsideUnitCircle() {
        for (;;) {
            Vec2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
            // Points in the square's corners are redrawn, which keeps the spread even over the
            // disc; the number of draws used therefore varies.
            if (p.SqrLength() <= 1.f) return p;
        }
    }

    static uint64_t SplitMix(uint64_t& x) {
        uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // k must stay within 1 to 63, since a shift by 64 is undefined.
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
};

Generator main;
Generator cosmetic;
// The cosmetic stream's seed differs from the main one's, so the two never run in step.
constexpr uint64_t COSMETIC_SALT = 0xC0FFEE5EED5A17ull;

struct AutoSeed {
    AutoSeed() { Random::Seed(1); }
} autoSeed;
}  // namespace

namespace Random {
void Seed(uint64_t seed) {
    main.Seed(seed);
    cosmetic.Seed(seed ^ COSMETIC_SALT);
}

State GetState() { return {main.state[0], main.state[1], main.state[2], main.state[3]}; }

bool SetState(const State& s) {
    if (s == State{}) return false;
    for (int k = 0; k < 4; ++k) main.state[k] = s[k];
    return true;
}

uint64_t NextU64() { return main.Next(); }
float Value() { return main.Value(); }
float Range(float min, float max) { return main.Range(min, max); }
int Range(int min, int max) { return main.Range(min, max); }
Vec2 InsideUnitCircle() { return main.InsideUnitCircle(); }

namespace Cosmetic {
float Value() { return cosmetic.Value(); }
float Range(float min, float max) { return cosmetic.Range(min, max); }
int Range(int min, int max) { return cosmetic.Range(min, max); }
Vec2 InsideUnitCircle() { return cosmetic.InsideUnitCircle(); }
}  // namespace Cosmetic
}  // namespace Random
