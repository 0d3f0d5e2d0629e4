/*
 * Plays made-up clips through the mixer without a sound device and measures the samples that come
 * out. The helpers build sine and constant signals, start a voice on one and render a stretch of
 * output as a plain left channel, from which the tests read loudness, pitch and end time. Time
 * passes as frames are rendered or advanced, so the results do not depend on the machine's speed.
 * The render helper also calls Update, so a test can ask for voice state right after it. Times and
 * sample indexes read from the output allow for the limiter's delay.
 */
#include "engine/audio/Mixer.h"
#include "engine/audio/TruePeak.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr int RATE = 48000;
// The mix leaves the limiter this much later than it went in.
constexpr int DELAY = Mixer::LIMITER_DELAY_FRAMES;
constexpr double DELAY_SECONDS = static_cast<double>(DELAY) / RATE;

// The length is cut to whole samples at the clip's own rate, not the mixer's: 0.5 s at 44100 gives
// 22050 samples.
std::shared_ptr<const AudioClip> Sine(double frequency, double seconds, float amplitude = 0.5f, int rate = RATE) {
    std::vector<float> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i) {
        // The phase is computed afresh from i in double and narrowed only after the sine, so no
        // error builds up over a long clip.
        samples[i] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * frequency * i / rate));
    }
    return std::make_shared<const AudioClip>("sine", rate, 1, std::move(samples));
}

// With a flat input, one output sample divided by the value is the gain in force at that frame, so
// ramps and pan can be read directly.
std::shared_ptr<const AudioClip> Constant(float value, double seconds) {
    return std::make_shared<const AudioClip>("dc", RATE, 1,
                                             std::vector<float>(static_cast<size_t>(seconds * RATE), value));
}

// Renders `seconds` and returns the left channel.
std::vector<float> RenderLeft(Mixer& mixer, double seconds) {
    const int frames = static_cast<int>(seconds * RATE);
    std::vector<float> stereo(static_cast<size_t>(frames) * 2);
    mixer.Render(stereo.data(), frames);
    mixer.Update();
    std::vector<float> left(static_cast<size_t>(frames));
    // The output is interleaved: frame i has its left sample at 2 * i and its right one at 2 * i +
    // 1.
    for (int i = 0; i < frames; ++i) left[i] = stereo[2 * i];
    return left;
}

// The range excludes `to`, which must lie above `from`: an empty range divides zero by zero. A
// sine over whole periods gives its amplitude divided by the square root of two, so 0.5 gives
// about 0.354.
double Rms(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += s[i] * s[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// Counts one crossing for each period. The earlier sample must be strictly negative, so silence
// counts as none, and a window that cuts a period can be off by one.
int RisingZeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
    int count = 0;
    for (size_t i = from + 1; i < to; ++i) count += s[i - 1] < 0 && s[i] >= 0;
    return count;
}

size_t LastAudible(const std::vector<float>& s) {
    // Tests the index before lowering it, so the unsigned counter visits 0 and stops without
    // wrapping. A silent or empty buffer ends up at the return of 0.
    for (size_t i = s.size(); i-- > 0;) {
        if (std::abs(s[i]) > 1e-4f) return i;
    }
    return 0;
}

// The clip is moved into the mixer, so a caller that moves its own pointer in keeps no reference;
// OwnerMayDropAClipWhileItPlays relies on this.
VoiceId Start(Mixer& mixer, std::shared_ptr<const AudioClip> clip) {
    const VoiceId voice = mixer.CreateVoice();
    mixer.SetClip(voice, std::move(clip));
    mixer.Play(voice);
    return voice;
}

}  // namespace

TEST(MixerTest, HalfPitchDoublesLengthAndHalvesFrequency) {
    Mixer mixer(RATE);
    const VoiceId voice = mixer.CreateVoice();
    mixer.SetClip(voice, Sine(1000, 0.1));
    mixer.SetPitch(voice, 0.5f);
    mixer.Play(voice);
    const std::vector<float> out = RenderLeft(mixer, 0.3);

    // 0.1 s at half speed lasts 0.2 s. The tolerance is 96 frames, as a sine fades through zero at
    // its end and its very last samples may not count as audible.
    EXPECT_NEAR(static_cast<double>(LastAudible(out)) / RATE - DELAY_SECONDS, 0.2, 0.002);
    // 0.05 s to 0.15 s lies inside the stretched clip: 500 Hz gives 50 cycles.
    EXPECT_NEAR(RisingZeroCrossings(out, RATE / 20, RATE * 3 / 20), 50, 1);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

// Played one sample per output frame, the 22050 samples would last only 0.459 s and sound at 480
// Hz, giving 192 cycles in the 0.4 s window instead of 176.
TEST(MixerTest, ClipAtAnotherRateIsResampledToTheOutputRate) {
    Mixer mixer(RATE);
    Start(mixer, Sine(441, 0.5, 0.5f, 44100));
    const std::vector<float> out = RenderLeft(mixer, 0.6);
    EXPECT_NEAR(static_cast<double>(LastAudible(out)) / RATE - DELAY_SECONDS, 0.5, 0.002);
    EXPECT_NEAR(RisingZeroCrossings(out, 0, RATE * 2 / 5), 441 * 2 / 5, 1);
}

TEST(MixerTest, LowPassAt300HzStopsHighTonesAndPassesLowOnes) {
    struct Case {
        double frequency;
        double minGainDb;
        double maxGainDb;
    };
    // The floor of -200 dB for the high tone is there to fail on pure silence, whose level is
    // minus infinity.
    for (const Case c : {Case{4000, -200, -20}, Case{100, -1, 0.1}}) {
        Mixer mixer(RATE);
        const VoiceId voice = mixer.CreateVoice();
        mixer.SetClip(voice, Sine(c.frequency, 1.0));
        mixer.SetLowPass(voice, 300);
        mixer.Play(voice);
        const std::vector<float> out = RenderLeft(mixer, 0.8);
        // The level is taken from 0.2 s to 0.8 s, clear of the start ramp, against the sine's own
        // RMS, so 0 dB means unchanged.
        const double gainDb = 20 * std::log10(Rms(out, RATE / 5, RATE * 4 / 5) / (0.5 / std::numbers::sqrt2));
        EXPECT_GE(gainDb, c.minGainDb) << c.frequency << " Hz";
        EXPECT_LE(gainDb, c.maxGainDb) << c.frequency << " Hz";
    }
}

TEST(MixerTest, VolumeChangesRampToTheirTarget) {
    Mixer mixer(RATE);
    const VoiceId voice = Start(mixer, Constant(0.8f, 2));
    const std::vector<float> start = RenderLeft(mixer, 0.1);
    EXPECT_NEAR(start[0], 0.0f, 0.01f) << "a start ramps in instead of clicking";
    EXPECT_NEAR(start.back(), 0.8f, 1e-4f);

    mixer.SetVolume(voice, 0.25f);
    const std::vector<float> faded = RenderLeft(mixer, 0.1);
    EXPECT_GT(faded[0], 0.7f) << "no jump";
    // The new volume enters the mix with this render's first frame, shows DELAY frames later and
    // is reached RAMP_FRAMES after that: 0.8 * 0.25 = 0.2.
    EXPECT_NEAR(faded[DELAY + Mixer::RAMP_FRAMES + 1], 0.2f, 1e-4f);
    EXPECT_NEAR(faded.back(), 0.2f, 1e-4f);
}

TEST(MixerTest, StopRingsOutBrieflyAndRewinds) {
    Mixer mixer(RATE);
    const VoiceId voice = Start(mixer, Constant(0.5f, 2));
    RenderLeft(mixer, 0.5);
    mixer.Stop(voice);
    // No render has run since Stop: the caller sees the voice stopped and rewound at once, while
    // its sound still has to fade out.
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(mixer.Position(voice), 0.0);
    const std::vector<float> out = RenderLeft(mixer, 0.1);
    EXPECT_GT(out[0], 0.45f) << "the cut is a ramp, not a step";
    EXPECT_EQ(out[DELAY + Mixer::RAMP_FRAMES + 1], 0.0f);
}

TEST(MixerTest, PositionFollowsPlayPauseSeekAndLoop) {
    Mixer mixer(RATE);
    const VoiceId voice = Start(mixer, Sine(200, 1.0));
    RenderLeft(mixer, 0.25);
    EXPECT_NEAR(mixer.Position(voice), 0.25, 1e-3);

    mixer.SetPaused(voice, true);
    RenderLeft(mixer, 0.25);
    EXPECT_TRUE(mixer.IsPaused(voice));
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_NEAR(mixer.Position(voice), 0.25, 1e-3);

    mixer.SetPaused(voice, false);
    mixer.Seek(voice, 0.9);
    mixer.SetLooping(voice, true);
    EXPECT_NEAR(mixer.Position(voice), 0.9, 1e-3) << "a seek shows at once";
    // From 0.9 s, another 0.2 s reaches 1.1 s, which wraps round the 1 s clip to 0.1 s. With
    // looping off, the 0.9 s then left fits in the last render of 1 s.
    RenderLeft(mixer, 0.2);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    EXPECT_NEAR(mixer.Position(voice), 0.1, 1e-3) << "looped past the end";

    mixer.SetLooping(voice, false);
    RenderLeft(mixer, 1.0);
    EXPECT_FALSE(mixer.IsPlaying(voice)) << "a one-shot ends by itself";
}

TEST(MixerTest, SumOfManyLoudVoicesNeverExceedsFullScale) {
    Mixer mixer(RATE);
    // The raw sum is 16 * 1.0 + 16 * 0.9 = 30.4, about thirty times full scale.
    for (int i = 0; i < 32; ++i) Start(mixer, Constant(i % 2 ? 1.0f : 0.9f, 0.5));
    std::vector<float> stereo(RATE);
    mixer.Render(stereo.data(), RATE / 2);
    const float peak = std::abs(
        *std::max_element(stereo.begin(), stereo.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }));
    EXPECT_LE(peak, Mixer::LIMIT + 1e-6f) << "the limiter holds the sum under full scale";
    EXPECT_GT(peak, Mixer::LIMIT * 0.95f) << "and takes no more than it must";
}

TEST(MixerTest, OwnerMayDropAClipWhileItPlays) {
    Mixer mixer(RATE);
    auto clip = Sine(300, 0.5);
    const std::weak_ptr<const AudioClip> watch = clip;
    const VoiceId voice = Start(mixer, std::move(clip));
    RenderLeft(mixer, 0.1);
    // The mixer now holds the only reference. Destroying the voice must not free the clip yet, as
    // the audio side may still be reading it; the next render and Update release it.
    mixer.DestroyVoice(voice);
    EXPECT_FALSE(watch.expired()) << "held until the audio side lets go";
    RenderLeft(mixer, 0.1);
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(mixer.IsPlaying(voice)) << "the old id is dead";
}

TEST(MixerTest, VoicesRunOutAndComeBack) {
    Mixer mixer(RATE);
    std::vector<VoiceId> voices;
    for (int i = 0; i < Mixer::MAX_VOICES; ++i) voices.push_back(mixer.CreateVoice());
    EXPECT_FALSE(mixer.CreateVoice().Valid());
    mixer.DestroyVoice(voices[7]);
    // All other slots are taken, so the new voice has to get slot 7 again. Its id must still
    // differ, or a stale id would control the new voice.
    const VoiceId reused = mixer.CreateVoice();
    ASSERT_TRUE(reused.Valid());
    EXPECT_NE(reused, voices[7]) << "a reused slot gets a new generation";
}

TEST(MixerTest, CommandsBeyondTheQueueArriveInOrder) {
    Mixer mixer(RATE);
    const VoiceId voice = Start(mixer, Constant(0.5f, 1));
    // Queues 10001 changes with no render between them, and only the last is not zero. If it were
    // lost or overtaken, the voice would end silent instead of at 0.5 * 0.5 = 0.25.
    for (int i = 0; i <= 10000; ++i) mixer.SetVolume(voice, i == 10000 ? 0.5f : 0.0f);
    for (int frame = 0; frame < 4; ++frame) RenderLeft(mixer, 0.02);
    EXPECT_NEAR(RenderLeft(mixer, 0.02).back(), 0.25f, 1e-4f);
}

namespace {
// A device nobody listens to advances voices instead of mixing them: clip
// ends, loops and positions must land on the same frame as a real mix.
TEST(MixerAdvanceTest, KeepsTheTimeOfAMix) {
    struct Case {
        const char* name;
        double seconds;
        float pitch;
        bool looping;
    };
    // 0.25 s is 12000 frames, so the first clip ends exactly on a chunk boundary (15 * 800), while
    // at pitch 1.7 it ends near frame 7059, inside a chunk. The 4800-frame loops wrap several
    // times in the 32000 frames run.
    const Case cases[] = {
        {"ends", 0.25, 1, false},
        {"ends sooner, pitched up", 0.25, 1.7f, false},
        {"loops", 0.1, 1, true},
        {"loops, pitched down", 0.1, 0.6f, true},
    };
    constexpr int CHUNK = 800;  // one frame of a 60 Hz game
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mixer mixed(RATE), advanced(RATE);
        VoiceId a = Start(mixed, Constant(0.1f, c.seconds));
        VoiceId b = Start(advanced, Constant(0.1f, c.seconds));
        for (Mixer* m : {&mixed, &advanced}) {
            VoiceId v = m == &mixed ? a : b;
            m->SetPitch(v, c.pitch);
            m->SetLooping(v, c.looping);
        }
        std::vector<float> out(CHUNK * 2);
        for (int chunk = 0; chunk < 40; ++chunk) {
            mixed.Render(out.data(), CHUNK);
            advanced.Advance(CHUNK);
            mixed.Update();
            advanced.Update();
            ASSERT_EQ(advanced.IsPlaying(b), mixed.IsPlaying(a)) << "chunk " << chunk;
            EXPECT_NEAR(advanced.Position(b), mixed.Position(a), 1e-4) << "chunk " << chunk;
        }
        // Shows that the run was long enough to matter: one-shots have really ended and loops are
        // still going.
        EXPECT_EQ(mixed.IsPlaying(a), c.looping);
    }
}
}  // namespace

// Constant power: the two sides' squares sum to what the middle's do, and a
// sound panned left is louder on the left by the law's amount.
TEST(MixerPanTest, PanFollowsAConstantPowerLaw) {
    struct Case {
        float pan;
        double left, right;
    };
    // The gains are relative to the centre, so their squares sum to 2: 1.345² + 0.437² is about 2,
    // and hard left gives the square root of two on one side.
    for (const Case c : {Case{0, 1, 1}, Case{-0.6f, 1.345, 0.437}, Case{0.6f, 0.437, 1.345}, Case{-1, 1.414, 0}}) {
        Mixer mixer(RATE);
        const VoiceId voice = Start(mixer, Constant(0.25f, 1));
        mixer.SetPan(voice, c.pan);
        std::vector<float> stereo(RATE / 5 * 2);
        mixer.Render(stereo.data(), RATE / 5);
        // Reads the last frame, left then right, when the start ramp and the delay are long past.
        EXPECT_NEAR(stereo[stereo.size() - 2], 0.25 * c.left, 2e-3) << "pan " << c.pan;
        EXPECT_NEAR(stereo.back(), 0.25 * c.right, 2e-3) << "pan " << c.pan;
    }
}

// A loud hit after quiet: the limiter's gain is down before the hit leaves
// it, so no sample (nor the peak between samples) passes the ceiling, and
// the quiet part before the hit is hardly touched.
TEST(MixerLimiterTest, LooksAheadSoAHitNeverPassesTheCeiling) {
    Mixer mixer(RATE);
    std::vector<float> samples(RATE / 2, 0.1f);
    for (size_t i = RATE / 4; i < samples.size(); ++i) samples[i] = i % 2 ? 1.5f : -1.5f;  // a hit at half rate
    Start(mixer, std::make_shared<const AudioClip>("hit", RATE, 1, std::move(samples)));
    std::vector<float> stereo(RATE * 2);
    mixer.Render(stereo.data(), RATE);
    TruePeak truePeak;
    float peak = 0;
    // Feeds the left channel alone and in order, because the peak between samples is worked out
    // from neighbouring ones.
    for (size_t i = 0; i < stereo.size(); i += 2) peak = std::max(peak, truePeak.Feed(stereo[i]));
    EXPECT_LE(peak, Mixer::LIMIT * 1.03f);
    // The output frame for the input two look-aheads before the hit at frame 12000. Gain reduction
    // must not reach back this far.
    const size_t before = RATE / 4 - 2 * Mixer::LOOKAHEAD_FRAMES + DELAY;
    EXPECT_NEAR(stereo[2 * before], 0.1f, 1e-3f) << "the gain comes down only over the look-ahead";
    // The hit lasts 12000 frames, of which at least 11000 must count as limited.
    EXPECT_GT(mixer.Stats().limitedFrames, static_cast<uint64_t>(RATE / 4 - 1000));
    EXPECT_EQ(mixer.Stats().frames, static_cast<uint64_t>(RATE));
}

// Loud effects duck the music bus for a moment; quiet ones leave it alone;
// bus levels scale their voices.
TEST(MixerBusTest, LoudEffectsDuckTheMusicAndBusLevelsScale) {
    auto musicUnder = [](float effect) {
        Mixer mixer(RATE);
        const VoiceId music = Start(mixer, Constant(0.1f, 4));
        mixer.SetBus(music, AudioBus::Music);
        mixer.SetBusLevel(AudioBus::Music, 0.5f);
        Start(mixer, Sine(1000, 0.3, effect));
        std::vector<float> stereo(RATE / 5 * 2);
        mixer.Render(stereo.data(), RATE / 5);
        std::vector<float> after(RATE * 4);
        // The buffer holds two floats per frame, so this is 2 s. The effect ends at 0.3 s, and the
        // 4 s music clip is still playing at the end.
        mixer.Render(after.data(), RATE * 2);  // the effect is over: the music comes back
        // Forty whole periods of the effect's tone.
        return std::pair{Rms(std::vector<float>(stereo.end() - 3840, stereo.end()), 0, 3840),
                         static_cast<double>(after.back())};
    };
    const auto [quietDuring, quietAfter] = musicUnder(0.01f);
    EXPECT_NEAR(quietAfter, 0.05, 1e-3) << "the level halves the music";
    // Over whole periods the tone averages to zero against the constant music, so their powers
    // simply add: the root of 0.0025 + 0.00005 is about 0.0505.
    EXPECT_NEAR(quietDuring, std::sqrt(0.05 * 0.05 + 0.01 * 0.01 / 2), 2e-3) << "a quiet effect ducks nothing";
    const auto [loudDuring, loudAfter] = musicUnder(0.5f);
    const double effectRms = 0.5 / std::numbers::sqrt2;
    // Takes the effect's power out again to leave the music's. The clamp keeps a tiny negative
    // difference from turning into NaN under the root.
    const double musicDuring = std::sqrt(std::max(0.0, loudDuring * loudDuring - effectRms * effectRms));
    EXPECT_LT(musicDuring, 0.05 * 0.6) << "a loud effect ducks the music by several dB";
    EXPECT_NEAR(loudAfter, 0.05, 1e-3) << "and lets it go again";
}
