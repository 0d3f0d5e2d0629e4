/*
 * Works in place on sample vectors for mixing, levelling and looping. The two loop helpers solve
 * different cases: CrossfadeLoop blends the end into the start and shortens the buffer, while
 * WrapTail adds the overhang at full level and sets an exact length.
 */
#include "tools/synth/SampleBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void SampleBuffer::MixInto(std::vector<float>& target, const std::vector<float>& source, size_t offset) {
    // Grows but doesn't shrink: 50 samples at offset 80 extend a 100-sample target to 130.
    if (target.size() < offset + source.size()) target.resize(offset + source.size(), 0.0f);
    for (size_t i = 0; i < source.size(); ++i) target[offset + i] += source[i];
}

float SampleBuffer::Peak(const std::vector<float>& buffer) {
    float peak = 0;
    for (float s : buffer) peak = std::max(peak, std::abs(s));
    return peak;
}

void SampleBuffer::Normalize(std::vector<float>& buffer, float peak) {
    const float current = Peak(buffer);
    // Silence would otherwise divide by zero.
    if (current <= 0) return;
    const float gain = peak / current;
    for (float& s : buffer) s *= gain;
}

void SampleBuffer::CrossfadeLoop(std::vector<float>& buffer, size_t overlap) {
    overlap = std::min(overlap, buffer.size() / 2);
    // For 1000 frames and an overlap of 200, frames 800 to 999 fade out over frames 0 to 199. The
    // new frame 0 is then almost the old 800, which naturally follows 799, now the last.
    const size_t loopFrames = buffer.size() - overlap;
    for (size_t i = 0; i < overlap; ++i) {
        // Equal-power weights: the material is mostly noise-like, uncorrelated across the seam.
        const double angle = 0.5 * std::numbers::pi * (i + 0.5) / overlap;
        buffer[i] = static_cast<float>(buffer[i] * std::sin(angle) + buffer[loopFrames + i] * std::cos(angle));
    }
    buffer.resize(loopFrames);
}

void SampleBuffer::WrapTail(std::vector<float>& buffer, size_t loopFrames) {
    if (loopFrames == 0) return;
    // Reads stay at or past loopFrames and writes below it, so no sample is added twice.
    for (size_t i = loopFrames; i < buffer.size(); ++i) buffer[i % loopFrames] += buffer[i];
    buffer.resize(loopFrames, 0.0f);
}
