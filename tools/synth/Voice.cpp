/*
 * Renders a voice one sample at a time: the current pitch drives the oscillator, whose output
 * passes through the optional lowpass, highpass and flanger before envelope and volume shape it.
 * Pitch, duty, cutoffs and loudness follow from the sample's time, while oscillator, filters and
 * flanger carry state from one sample to the next, so samples must be made in order. That state
 * lives inside one Render call and starts afresh with the next.
 */
#include "tools/synth/Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double TWO_PI = 2 * std::numbers::pi;
constexpr double MAX_FLANGER_MS = 40;
constexpr double NOISE_VALUES_PER_CYCLE = 16;

// Band-limited step correction; keeps square and saw from aliasing at high pitch.
double PolyBlep(double t, double dt) {
    // Just after the jump the correction runs from -1 to 0, just before it from 0 to 1. A saw at
    // phase 0 thus gives -1 + 1 = 0, the middle of its jump. dt must stay below 0.5 or the two
    // zones overlap.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// Topology-preserving state-variable filter: stays stable while its cutoff sweeps.
class StateVariableFilter {
public:
    // Leaves ic1 and ic2 alone, so it can run before each sample. The cutoff must stay below half
    // the sample rate, where the tangent has its pole.
    void Set(double cutoff, double q, int sampleRate) {
        const double g = std::tan(std::numbers::pi * cutoff / sampleRate);
        k = 1 / q;
        a1 = 1 / (1 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    // The input is passed by value, so low or high may refer to the caller's input variable, as
    // Render does.
    void Process(double in, double& low, double& high) {
        const double v3 = in - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        low = v2;
        high = in - k * v1 - v2;
    }

private:
    double k = 1, a1 = 0, a2 = 0, a3 = 0, ic1 = 0, ic2 = 0;
};

class Oscillator {
public:
    // The xorshift steps in NextRandom would turn a state of 0 into 0 for ever.
    explicit Oscillator(uint32_t seed) : state(seed ? seed : 1) {}

    double Next(Wave wave, double dt, double duty) {
        double value = 0;
        switch (wave) {
            case Wave::Square:
                // The wave rises at phase 0 and falls at duty. Shifting the phase by 1 - duty puts
                // the fall at 0, so PolyBlep can smooth it as well.
                value =
                    (phase < duty ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(std::fmod(phase + 1 - duty, 1.0), dt);
                break;
            case Wave::Saw: value = 2 * phase - 1 - PolyBlep(phase, dt); break;
            case Wave::Sine: value = std::sin(TWO_PI * phase); break;
            case Wave::Triangle: value = 4 * std::abs(phase - 0.5) - 1; break;
            case Wave::Noise: value = NextNoise(dt); break;
        }
        phase += dt;
        phase -= std::floor(phase);
        return value;
    }

private:
    double NextNoise(double dt) {
        // noisePhase starts at 1, so the first call draws a value. At dt 0.01 it grows by 0.16 a
        // sample and holds a value for 6 or 7 samples; from dt 1/16 up, each sample gets a new
        // one.
        noisePhase += dt * NOISE_VALUES_PER_CYCLE;
        if (noisePhase >= 1) {
            noisePhase -= std::floor(noisePhase);
            noiseValue = NextRandom();
        }
        return noiseValue;
    }
    double NextRandom() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state / 2147483647.5 - 1;
    }

    double phase = 0;
    double noisePhase = 1;
    double noiseValue = 0;
    uint32_t state;
};

class Flanger {
public:
    Flanger(const VoiceParams& params, int sampleRate)
        : params(params),
          sampleRate(sampleRate),
          line(static_cast<size_t>(std::ceil(MAX_FLANGER_MS * 0.001 * sampleRate)) + 2, 0.0f) {}

    double Process(double in, double t) {
        line[write] = static_cast<float>(in);
        const double ms = std::clamp(params.flangerDelay + params.flangerSweep * t, 0.0, MAX_FLANGER_MS);
        const double delay = ms * 0.001 * sampleRate;
        const size_t whole = static_cast<size_t>(delay);
        // A delay of 2.25 frames mixes 0.75 of the sample 2 back with 0.25 of the one 3 back. The
        // line's 2 extra frames leave room for that older neighbour.
        const double fraction = delay - whole;
        const size_t size = line.size();
        const double a = line[(write + size - whole) % size];
        const double b = line[(write + size - whole - 1) % size];
        write = (write + 1) % size;
        return in + params.flangerMix * (a + (b - a) * fraction);
    }

private:
    const VoiceParams& params;
    int sampleRate;
    std::vector<float> line;
    size_t write = 0;
};

// Punch 0.5 starts the sustain at 2 and eases it to 1. A sustain of 0 skips that branch, so
// nothing divides by zero. Curve 2 leaves 0.25 halfway through the decay.
double Envelope(const VoiceParams& p, double t) {
    const double attack = std::max(p.attack, Voice::MIN_EDGE_SECONDS);
    const double decay = std::max(p.decay, Voice::MIN_EDGE_SECONDS);
    if (t < attack) return t / attack;
    t -= attack;
    if (t < p.sustain) return 1 + 2 * p.punch * (1 - t / p.sustain);
    t -= p.sustain;
    if (t < decay) return std::pow(1 - t / decay, p.curve);
    return 0;
}

double SweptCutoff(double base, double sweep, double t, int sampleRate) {
    return std::clamp(base * std::exp2(sweep * t), 10.0, 0.45 * sampleRate);
}

double QFromResonance(double resonance) { return std::numbers::sqrt2 / 2 + resonance * 9.3; }

}  // namespace

// Uses the same minimum edges as Envelope; if they differed, the buffer could end before the decay
// reaches 0.
double Voice::Length(const VoiceParams& p) {
    return std::max(p.attack, MIN_EDGE_SECONDS) + p.sustain + std::max(p.decay, MIN_EDGE_SECONDS);
}

std::vector<float> Voice::Render(const VoiceParams& p, int sampleRate) {
    const size_t frames = static_cast<size_t>(std::ceil(Length(p) * sampleRate));
    std::vector<float> out(frames, 0.0f);
    Oscillator oscillator(p.seed);
    StateVariableFilter lowpass, highpass;
    Flanger flanger(p, sampleRate);
    const double nyquistGuard = 0.45 * sampleRate;
    const double fadeOutFrames = MIN_EDGE_SECONDS * sampleRate;

    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // A repeat restarts slide, arpeggio and duty sweep, but the oscillator's phase, vibrato,
        // filters and envelope carry on.
        const double tp = p.repeat > 0 ? std::fmod(t, p.repeat) : t;
        double octaves = p.slide * tp + 0.5 * p.deltaSlide * tp * tp;
        if (p.arpeggio != 0 && tp >= p.arpeggioTime) octaves += p.arpeggio / 12;
        if (p.vibratoDepth > 0) octaves += p.vibratoDepth / 12 * std::sin(TWO_PI * p.vibratoRate * t);
        const double frequency = p.frequency * std::exp2(octaves);
        if (p.minFrequency > 0 && frequency < p.minFrequency) {
            // Cut where the pitch falls out of range, with a short fade so it does not click.
            const size_t fade = std::min(i, static_cast<size_t>(fadeOutFrames));
            // k counts back from the last sample, which becomes 0. At 44100 Hz the fade spans 66
            // samples, or fewer when the voice has not yet produced that many.
            for (size_t k = 0; k < fade; ++k) out[i - 1 - k] *= static_cast<float>(k / fadeOutFrames);
            out.resize(i);
            break;
        }
        const double dt = std::min(frequency, nyquistGuard) / sampleRate;
        const double duty = std::clamp(p.duty + p.dutySweep * tp, 0.05, 0.95);
        double sample = oscillator.Next(p.wave, dt, duty);

        if (p.lowpass > 0) {
            lowpass.Set(SweptCutoff(p.lowpass, p.lowpassSweep, t, sampleRate), QFromResonance(p.resonance), sampleRate);
            double high = 0;
            lowpass.Process(sample, sample, high);
        }
        if (p.highpass > 0) {
            highpass.Set(SweptCutoff(p.highpass, p.highpassSweep, t, sampleRate), std::numbers::sqrt2 / 2, sampleRate);
            double low = 0;
            highpass.Process(sample, low, sample);
        }
        if (p.flangerMix != 0) sample = flanger.Process(sample, t);
        out[i] = static_cast<float>(sample * Envelope(p, t) * p.volume);
    }
    return out;
}
