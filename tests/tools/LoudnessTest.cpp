// The level meter against signals whose loudness is known: a full-scale
// 997 Hz tone on one channel reads -3.01 LUFS after K-weighting, and the
// gates leave silence and quiet stretches out of the integrated figure.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tools/loudness/LevelRules.h"
#include "tools/loudness/Loudness.h"
#include "tools/loudness/MixMeter.h"

namespace {

// Shared by the generated signals and the Measure calls, so durations given in seconds come back
// as the same number of seconds.
constexpr int RATE = 44100;

// The offset is added to each sample, so the highest one lands near offset plus amplitude.
std::vector<float> Tone(double seconds, double amplitude, double hz = 997, double offset = 0) {
    std::vector<float> s(static_cast<size_t>(seconds * RATE));
    for (size_t i = 0; i < s.size(); ++i) {
        s[i] = static_cast<float>(offset +
                                  amplitude * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / RATE));
    }
    return s;
}

// Takes the first clip by value and appends to that copy, so calls can sit inside the case table
// without changing a caller's vector.
std::vector<float> Then(std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST(LoudnessTest, KnownSignalsReadTheirKnownLevels) {
    struct Case {
        const char* what;
        std::vector<float> samples;
        int channels;
        double loudest, integrated;
    };
    const std::vector<float> stereo = [] {
        std::vector<float> mono = Tone(2, 0.5), both;
        // Each mono sample goes in twice in a row, which gives the interleaved order that Measure
        // reads when told there are two channels.
        for (float s : mono) both.insert(both.end(), {s, s});
        return both;
    }();
    // Halving the amplitude takes 6.02 dB off -3.01, hence -9.03; a second equal channel doubles
    // the power, hence -6.02. For the tone then silence, seven blocks are full of tone and three
    // run past its end with 3/4, 1/2 and 1/4 of the power, so the mean is 8.5/10 of full, about
    // 0.7 dB lower. The click fills a quarter of its block, which costs 6.02 dB and gives -15.05.
    const Case cases[] = {
        {"full-scale tone", Tone(2, 1), 1, -3.01, -3.01},
        {"tone at half amplitude", Tone(2, 0.5), 1, -9.03, -9.03},
        {"the same on both stereo channels adds 3 dB", stereo, 2, -6.02, -6.02},
        // 1 s of tone in 10 s of silence: the gate keeps only the loud blocks.
        {"tone then silence", Then(Tone(1, 0.5), std::vector<float>(9 * RATE, 0.0f)), 1, -9.03, -9.5},
        // The quiet stretch is 30 dB down, so the relative gate drops it.
        {"loud then far quieter", Then(Tone(3, 0.5), Tone(3, 0.5 / 31.6)), 1, -9.03, -9.2},
        // A clip shorter than a block is measured over 400 ms padded with silence.
        {"a 100 ms click", Tone(0.1, 0.5), 1, -15.05, -15.05},
    };
    for (const Case& c : cases) {
        const ClipLevels levels = Loudness::Measure(c.samples, c.channels, RATE);
        EXPECT_NEAR(levels.loudestBlock, c.loudest, 0.1) << c.what;
        // The tolerance is wider here because blocks straddling the end of a tone pull the mean
        // down by an amount the table gives roughly.
        EXPECT_NEAR(levels.integrated, c.integrated, 0.35) << c.what;
    }
}

TEST(LoudnessTest, PeakOffsetAndTrailingSilence) {
    const std::vector<float> clip = Then(Tone(1, 0.5, 440, 0.02), std::vector<float>(RATE / 4, 0.0f));
    const ClipLevels levels = Loudness::Measure(clip, 1, RATE);
    EXPECT_NEAR(levels.seconds, 1.25, 1e-3);
    EXPECT_NEAR(levels.peakDb, 20 * std::log10(0.52), 0.01);
    // The 440 whole cycles cancel out, so 1 s of the 0.02 offset spread over 1.25 s leaves a mean
    // of 0.016.
    EXPECT_NEAR(levels.dcOffset, 0.02 * 1 / 1.25, 1e-3);
    EXPECT_NEAR(levels.trailingSilence, 0.25, 1e-3);
    const ClipLevels silent = Loudness::Measure(std::vector<float>(RATE, 0.0f), 1, RATE);
    // Exact equality works because zero power returns the FLOOR constant itself, with no logarithm
    // taken.
    EXPECT_EQ(silent.integrated, Loudness::FLOOR);
    EXPECT_NEAR(silent.trailingSilence, 1.0, 1e-3);
}

TEST(LoudnessTest, EveryLimitIsEnforcedAndMusicStaysWithinItsSpan) {
    LevelRules rules;
    // Fits the default limits, so a clip copied from it fails just for what its change touches.
    const ClipLevels good{
        .seconds = 1, .peakDb = -3, .loudestBlock = -18, .integrated = -18, .dcOffset = 0, .trailingSilence = 0.02};
    auto effect = [&](const char* name, auto change) {
        MeasuredClip clip{name, {ClipKind::Effect, 1}, good};
        change(clip.levels);
        return clip;
    };
    auto music = [&](const char* name, double integrated) {
        MeasuredClip clip{name, {ClipKind::Music, 1}, good};
        clip.levels.integrated = integrated;
        return clip;
    };
    // The too_loud clip breaks three limits: -11 is outside -22 to -14 and above -12, and its peak
    // of -0.5 is above -1. Both pieces fit -20 to -16 but lie 3.3 LU apart, over the span of 3.
    const std::vector<MeasuredClip> clips = {
        effect("fine", [](ClipLevels&) {}),
        effect("too_quiet", [](ClipLevels& l) { l.loudestBlock = -23; }),
        effect("too_loud",
               [](ClipLevels& l) {
                   l.loudestBlock = -11;
                   l.peakDb = -0.5;
               }),
        effect("offset", [](ClipLevels& l) { l.dcOffset = -0.006; }),
        effect("long_tail", [](ClipLevels& l) { l.trailingSilence = 0.2; }),
        music("calm", -19.5),
        music("driving", -16.2),
    };
    const std::vector<std::string> failures = rules.Check(clips);
    // The order matters: failures follow the clips, then the order of the checks within a clip,
    // and the music span comes last.
    const std::vector<std::string> starts = {"too_quiet: loudest 400 ms -23.0 LUFS, outside",
                                             "too_loud: loudest 400 ms -11.0 LUFS, outside",
                                             "too_loud: loudest 400 ms -11.0 LUFS, above -12",
                                             "too_loud: peak",
                                             "offset: DC",
                                             "long_tail: 0.20 s",
                                             "music: driving (-16.2 LUFS) and calm (-19.5 LUFS)"};
    // Must stop the test on a mismatch, since the loop below indexes failures by the length of
    // starts.
    ASSERT_EQ(failures.size(), starts.size()) << ::testing::PrintToString(failures);
    for (size_t i = 0; i < starts.size(); ++i) EXPECT_EQ(failures[i].rfind(starts[i], 0), 0u) << failures[i];
}

// A whole mix: a tone between samples peaks higher than its samples do, a
// stereo tone counts both channels, and a mix that moves between two levels
// has their distance as its range.
TEST(MixMeterTest, TruePeakIntegratedAndRangeOfKnownMixes) {
    auto stereo = [](const std::vector<float>& mono) {
        std::vector<float> s;
        for (float x : mono) s.insert(s.end(), {x, x});
        return s;
    };
    auto measure = [](const std::vector<float>& interleaved, int rate) {
        MixMeter meter(2, rate);
        meter.Feed(interleaved.data(), interleaved.size() / 2);
        return meter.Result();
    };
    // A quarter of the rate, sampled 45 degrees off its crests: every sample reads 0.707 of the true 0.5 peak.
    std::vector<float> quarter(RATE * 2);
    for (size_t i = 0; i < quarter.size(); ++i)
        quarter[i] = static_cast<float>(0.5 * std::sin(std::numbers::pi / 2 * static_cast<double>(i) + std::numbers::pi / 4));
    const MixFigures between = measure(stereo(quarter), RATE);
    EXPECT_NEAR(between.truePeakDb, 20 * std::log10(0.5), 0.3);

    const MixFigures tone = measure(stereo(Tone(10, 0.1)), RATE);
    EXPECT_NEAR(tone.integrated, -20.0, 0.1);  // -3.01 + 3.01 for the second channel, -20 for the amplitude
    EXPECT_NEAR(tone.range, 0.0, 0.1);
    EXPECT_NEAR(tone.truePeakDb, -20.0, 0.1);
    EXPECT_FALSE(tone.limitedShare.has_value());

    const MixFigures steps = measure(stereo(Then(Tone(20, 0.1), Tone(20, 0.05))), RATE);
    EXPECT_NEAR(steps.range, 6.0, 0.3);
}
