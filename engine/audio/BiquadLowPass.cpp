/*
 * Turns a cutoff in Hz into filter coefficients already divided by a0, and clears the sample
 * history separately, so a cutoff can change in mid-sound.
 */
#include "engine/audio/BiquadLowPass.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void BiquadLowPass::SetCutoff(float cutoff, int sampleRate) {
    // At 48000 Hz the ceiling is 21600 Hz, which keeps w0 below pi.
    const double fc = std::clamp(static_cast<double>(cutoff), 10.0, 0.45 * sampleRate);
    const double w0 = 2 * std::numbers::pi * fc / sampleRate;
    const double alpha = std::sin(w0) / (2 * (std::numbers::sqrt2 / 2));
    const double cosw = std::cos(w0);
    const double a0 = 1 + alpha;
    b0 = static_cast<float>((1 - cosw) / 2 / a0);
    b1 = static_cast<float>((1 - cosw) / a0);
    b2 = b0;
    a1 = static_cast<float>(-2 * cosw / a0);
    a2 = static_cast<float>((1 - alpha) / a0);
}

void BiquadLowPass::Reset() {
    for (State& s : state) s = {};
}
