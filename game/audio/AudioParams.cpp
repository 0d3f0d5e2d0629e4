/*
 * Settles every pitch request to one number at construction, so a Pitch that is reused does not
 * draw again.
 */
#include "game/audio/AudioParams.h"

#include "engine/base/Random.h"

namespace {

struct Range {
    float min, max;
};

Range VariationRange(AudioParams::Pitch::Variation variation) {
    switch (variation) {
        case AudioParams::Pitch::Variation::Small: return {0.9f, 1.1f};
        case AudioParams::Pitch::Variation::Medium: return {0.75f, 1.25f};
        case AudioParams::Pitch::Variation::Large: return {0.5f, 1.5f};
        case AudioParams::Pitch::Variation::VerySmall: return {0.95f, 1.05f};
    }
    // Reached only by a value outside the enum, such as one cast from an int; the range then has
    // no width around 1.
    return {1, 1};
}

}  // namespace

AudioParams::Pitch::Pitch(float exact) : pitch(exact) {}

AudioParams::Pitch::Pitch(float minRandom, float maxRandom) : pitch(Random::Range(minRandom, maxRandom)) {}

AudioParams::Pitch::Pitch(Variation randomVariation)
    : Pitch(VariationRange(randomVariation).min, VariationRange(randomVariation).max) {}
