/*
 * Finishes a rendered mono clip in place. ApplyEntry collects the level settings of a recipe, and
 * Apply then runs the steps in a fixed order: DC blocking, tail trimming for one-shots, one gain
 * for the level, and the true peak limit. Offset and tail go first because they would distort the
 * peak and loudness that the gain is worked out from.
 */
#include "tools/synth/Mastering.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "engine/audio/TruePeak.h"
#include "tools/loudness/Loudness.h"
#include "tools/synth/RecipeError.h"
#include "tools/synth/RecipeValue.h"
#include "tools/synth/SampleBuffer.h"

namespace {

// Ringing kept after a one-shot's last audible sample, so its decay ends smoothly.
constexpr double TAIL_SECONDS = 0.02;

double ToDb(double linear) { return 20 * std::log10(linear); }

}  // namespace

bool Mastering::ApplyEntry(const std::string& file, const RecipeEntry& entry) {
    if (entry.key == "peak")
        peak = static_cast<float>(RecipeValue::Number(file, entry, 0.01, MAX_PEAK));
    else if (entry.key == "loudness")
        loudness = RecipeValue::Number(file, entry, -60, -3);
    else if (entry.key == "loudest")
        loudest = RecipeValue::Number(file, entry, -60, -3);
    else
        return false;
    // Checked after every entry, so the error points at whichever of the two comes second.
    if (loudness && loudest)
        throw RecipeError(file, entry.line, entry.keyColumn, "give either 'loudness' or 'loudest', not both");
    return true;
}

void Mastering::BlockDc(std::vector<float>& mix, int sampleRate, bool loop) {
    // One-pole high-pass: r sets how slowly the output forgets, about 0.9974 at 48000 Hz. Nearer
    // to 1 means a lower cutoff.
    const double r = 1 - 2 * std::numbers::pi * DC_CUTOFF_HZ / sampleRate;
    double lastIn = 0, lastOut = 0;
    // A loop is filtered once to settle the filter on its own end, then for real.
    if (loop && !mix.empty()) {
        // This pass writes nothing back; it only leaves lastIn and lastOut as they stand at the
        // loop's end, so the first sample is filtered as the successor of the last.
        for (float x : mix) {
            lastOut = x - lastIn + r * lastOut;
            lastIn = x;
        }
    }
    for (float& x : mix) {
        const double in = x;
        lastOut = in - lastIn + r * lastOut;
        lastIn = in;
        x = static_cast<float>(lastOut);
    }
}

void Mastering::TrimTail(std::vector<float>& mix, int sampleRate, double keep) {
    // Relative to the clip's own peak, as its level isn't set yet: a peak of 0.5 puts the
    // threshold at 0.0005.
    const float threshold = static_cast<float>(Loudness::SILENCE_LEVEL) * SampleBuffer::Peak(mix);
    size_t last = mix.size();
    while (last > 0 && std::abs(mix[last - 1]) < threshold) --last;
    const size_t fade = static_cast<size_t>(keep * sampleRate);
    const size_t end = std::min(mix.size(), last + fade);
    // With 0.02 s at 48000 Hz the gain falls from 960/960 to 1/960. A `fade` of 0 leaves the loop
    // empty, so nothing is divided by it.
    for (size_t i = last; i < end; ++i)
        mix[i] *= static_cast<float>(static_cast<double>(end - i) / static_cast<double>(fade));
    mix.resize(end);
}

void Mastering::LimitTruePeak(std::vector<float>& mix) {
    TruePeak meter;
    float truePeak = 0;
    for (float s : mix) truePeak = std::max(truePeak, meter.Feed(s));
    // The meter lags behind its input, so zeros push the last samples through.
    for (int i = 0; i < TruePeak::DELAY; ++i) truePeak = std::max(truePeak, meter.Feed(0));
    if (truePeak <= MAX_TRUE_PEAK) return;
    // One gain for the whole clip keeps its shape: a true peak of 1.1 gives 0.8.
    const float gain = MAX_TRUE_PEAK / truePeak;
    for (float& s : mix) s *= gain;
}

void Mastering::Apply(std::vector<float>& mix, int sampleRate, bool loop, const std::string& file) const {
    BlockDc(mix, sampleRate, loop);
    if (!loop) TrimTail(mix, sampleRate, TAIL_SECONDS);
    if (!loudness && !loudest) {
        SampleBuffer::Normalize(mix, peak);
        LimitTruePeak(mix);
        return;
    }
    const std::vector<double> blocks = Loudness::BlockPowers(mix, 1, sampleRate);
    const double measured = loudness ? Loudness::Integrated(blocks) : Loudness::LoudestBlock(blocks);
    // A target of -16 LUFS for a clip measured at -22 asks for 6 dB, a gain of about 2.
    const double gain = std::pow(10.0, ((loudness ? *loudness : *loudest) - measured) / 20);
    const double newPeak = SampleBuffer::Peak(mix) * gain;
    if (newPeak > MAX_PEAK) {
        // The recipe line of the target isn't kept, so the error names the start of the file.
        throw RecipeError(file, 1, 1,
                          fmt::format("reaching {} {} LUFS needs a peak of {:.1f} dBFS, above {:.0f}",
                                      loudness ? "loudness" : "loudest", loudness ? *loudness : *loudest, ToDb(newPeak),
                                      ToDb(MAX_PEAK)));
    }
    for (float& s : mix) s = static_cast<float>(s * gain);
    // May turn the clip down again, leaving it quieter than its target.
    LimitTruePeak(mix);
}
