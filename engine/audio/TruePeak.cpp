/*
 * Estimates a signal's peaks between its samples from one weight table, which all instances share.
 * Feed stores the sample in a ring, then returns the largest magnitude among one stored sample and
 * three weighted sums over the last 12.
 */
#include "engine/audio/TruePeak.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Weights of the three points between samples, for neighbours -5 .. +6
// around the earlier sample of the pair.
struct Weights {
    std::array<std::array<float, TruePeak::TAPS>, TruePeak::OVERSAMPLING - 1> phase{};
    Weights() {
        constexpr double HALF_WIDTH = TruePeak::TAPS / 2.0;
        for (int p = 1; p < TruePeak::OVERSAMPLING; ++p) {
            const double offset = static_cast<double>(p) / TruePeak::OVERSAMPLING;
            for (int j = 0; j < TruePeak::TAPS; ++j) {
                // Neighbours 5 and 6 enclose the interpolated point: for p = 2 the offset is 0.5,
                // so x is 0.5 at j = 5 and -0.5 at j = 6.
                const double x = offset + (TruePeak::DELAY - 1) - j;  // distance from neighbour j
                const double pix = std::numbers::pi * x;
                const double sinc = std::abs(x) < 1e-12 ? 1.0 : std::sin(pix) / pix;
                const double w = 0.42 + 0.5 * std::cos(pix / HALF_WIDTH) + 0.08 * std::cos(2 * pix / HALF_WIDTH);
                phase[static_cast<size_t>(p - 1)][static_cast<size_t>(j)] = static_cast<float>(sinc * w);
            }
        }
    }
};

const Weights& TheWeights() {
    static const Weights weights;
    return weights;
}

}  // namespace

// Builds the shared table here, so the first Feed doesn't have to.
TruePeak::TruePeak() { TheWeights(); }

void TruePeak::Reset() {
    history.fill(0);
    next = 0;
}

float TruePeak::Feed(float sample) {
    history[static_cast<size_t>(next)] = sample;
    history[static_cast<size_t>(next + TAPS)] = sample;
    // The slot after the newest sample holds the oldest one. After a write to slot 0, the window
    // is slots 1 to 12, and slot 12 is the new sample's copy.
    next = next + 1 == TAPS ? 0 : next + 1;
    // Oldest first: neighbour j is window[j].
    const float* window = history.data() + next;
    const Weights& w = TheWeights();
    float peak = std::abs(window[DELAY - 1]);
    for (const auto& phase : w.phase) {
        float sum = 0;
        for (int j = 0; j < TAPS; ++j) sum += phase[static_cast<size_t>(j)] * window[j];
        peak = std::max(peak, std::abs(sum));
    }
    return peak;
}
