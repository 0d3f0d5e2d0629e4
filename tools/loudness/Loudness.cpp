/*
 * Measures a clip's peaks, offset, trailing silence and loudness. Measure takes the first three
 * straight from the samples, then has BlockPowers turn the clip into K-weighted powers of
 * overlapping 400 ms blocks, which LoudestBlock and Integrated both reduce to one figure. Powers
 * stay linear until the end, because decibels cannot be averaged.
 */
#include "tools/loudness/Loudness.h"

#include "engine/audio/TruePeak.h"
#include "tools/loudness/KWeighting.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double STEP_SECONDS = 0.1;
constexpr double ABSOLUTE_GATE = -70;
constexpr double RELATIVE_GATE = -10;

double ToDb(double linear) { return linear > 0 ? 20 * std::log10(linear) : Loudness::FLOOR; }

}  // namespace

// The offset cancels the weighting's gain near 1 kHz, so a full-scale 997 Hz sine, mean square
// 0.5, reads -3.01. Zero power has no logarithm and gives FLOOR.
double Loudness::FromPower(double power) { return power > 0 ? -0.691 + 10 * std::log10(power) : FLOOR; }

// Needs at least one channel, which Measure ensures. At 44100 Hz a step is 4410 frames and a block
// 17640.
std::vector<double> Loudness::BlockPowers(const std::vector<float>& samples, int channels, int sampleRate) {
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    const size_t step = static_cast<size_t>(std::llround(STEP_SECONDS * sampleRate));
    const size_t block = 4 * step;
    // Guarantees four steps, so even an empty clip yields one block. A 100 ms tone then fills a
    // quarter of it and reads 6.02 dB lower.
    const size_t padded = std::max(frames, block);
    // Weighted power per frame, summed over channels, then per 100 ms step.
    std::vector<double> stepPower(padded / step, 0.0);
    for (int c = 0; c < channels; ++c) {
        // Filters carry state from sample to sample, so each channel starts with fresh ones.
        KWeighting::Biquad shelf = KWeighting::Shelf(sampleRate), highPass = KWeighting::HighPass(sampleRate);
        for (size_t i = 0; i < stepPower.size() * step; ++i) {
            const double x = i < frames ? samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] : 0.0;
            const double y = highPass.Process(shelf.Process(x));
            stepPower[i / step] += y * y;
        }
    }
    std::vector<double> blocks;
    // Blocks start one step apart and share three steps with the next: 1 s has 10 steps and gives
    // 7 blocks.
    for (size_t first = 0; first + 4 <= stepPower.size(); ++first) {
        const double sum = stepPower[first] + stepPower[first + 1] + stepPower[first + 2] + stepPower[first + 3];
        // Divides by frames, not samples, so equal stereo channels add 3 dB.
        blocks.push_back(sum / static_cast<double>(block));
    }
    return blocks;
}

double Loudness::LoudestBlock(const std::vector<double>& blockPowers) {
    double loudest = 0;
    for (double p : blockPowers) loudest = std::max(loudest, p);
    return FromPower(loudest);
}

// Two passes: the mean of blocks above -70 sets a second gate 10 below itself. If that mean is
// -12, blocks at -39 fall under -22 and drop out.
double Loudness::Integrated(const std::vector<double>& blockPowers) {
    auto meanAbove = [&blockPowers](double gate) {
        double sum = 0;
        int count = 0;
        for (double p : blockPowers) {
            if (FromPower(p) > gate) {
                sum += p;
                ++count;
            }
        }
        return count ? sum / count : 0.0;
    };
    const double ungated = meanAbove(ABSOLUTE_GATE);
    if (ungated <= 0) return FLOOR;
    // The max keeps the second gate from sinking below the first: a mean of -65 would otherwise
    // put it at -75.
    return FromPower(meanAbove(std::max(ABSOLUTE_GATE, FromPower(ungated) + RELATIVE_GATE)));
}

ClipLevels Loudness::Measure(const std::vector<float>& samples, int channels, int sampleRate) {
    ClipLevels levels;
    channels = std::max(channels, 1);
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    levels.seconds = static_cast<double>(frames) / sampleRate;
    double peak = 0, sum = 0;
    size_t lastLoud = 0;
    // Tells a clip whose only loud frame is frame 0 from one with none, since lastLoud is 0 in
    // both.
    bool anyLoud = false;
    for (size_t i = 0; i < frames * static_cast<size_t>(channels); ++i) {
        const double magnitude = std::abs(samples[i]);
        peak = std::max(peak, magnitude);
        sum += samples[i];
        if (magnitude >= SILENCE_LEVEL) {
            lastLoud = i / static_cast<size_t>(channels);
            anyLoud = true;
        }
    }
    levels.peakDb = ToDb(peak);
    float truePeak = 0;
    for (int c = 0; c < channels; ++c) {
        TruePeak meter;
        for (size_t i = 0; i < frames; ++i)
            truePeak = std::max(truePeak, meter.Feed(samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)]));
        // Zeros after the last sample push out what the meter still holds, so a peak at the very
        // end counts.
        for (int i = 0; i < TruePeak::DELAY; ++i) truePeak = std::max(truePeak, meter.Feed(0));
    }
    levels.truePeakDb = ToDb(truePeak);
    levels.dcOffset = samples.empty() ? 0 : sum / static_cast<double>(samples.size());
    // lastLoud is below frames here, so the unsigned subtraction cannot wrap; a wholly silent clip
    // counts its full length.
    levels.trailingSilence = anyLoud ? static_cast<double>(frames - 1 - lastLoud) / sampleRate : levels.seconds;
    const std::vector<double> blocks = BlockPowers(samples, channels, sampleRate);
    levels.loudestBlock = LoudestBlock(blocks);
    levels.integrated = Integrated(blocks);
    return levels;
}
