#pragma once
// One synthesizer voice: an oscillator with pitch motion, an envelope and
// filters. Times are seconds, pitches Hz, slides and sweeps octaves per second.
#include <cstdint>
#include <string>

#include "tools/synth/RecipeText.h"

enum class Wave { Square, Saw, Sine, Triangle, Noise };

struct VoiceParams {
    Wave wave = Wave::Square;
    double volume = 1;  // linear gain of the voice in its effect
    double start = 0;   // seconds from the effect's start

    double attack = 0;
    double sustain = 0.1;
    double punch = 0;  // extra loudness at the start of the sustain, fading over it
    double decay = 0.2;
    double curve = 1;  // exponent of the decay: 1 linear, above 1 falls faster

    double frequency = 440;
    double minFrequency = 0;  // the voice ends when its pitch falls below this
    double slide = 0;
    double deltaSlide = 0;  // octaves per second squared

    double vibratoDepth = 0;  // semitones
    double vibratoRate = 0;   // Hz

    double arpeggio = 0;  // semitones added once arpeggioTime has passed
    double arpeggioTime = 0;

    double duty = 0.5;     // square only
    double dutySweep = 0;  // per second

    double repeat = 0;  // seconds; restarts slide, arpeggio and duty sweep

    double flangerDelay = 0;  // milliseconds
    double flangerSweep = 0;  // milliseconds per second
    double flangerMix = 0;    // -1 to 1

    double lowpass = 0;  // Hz, 0 = off
    double lowpassSweep = 0;
    double resonance = 0;  // 0 to 1
    double highpass = 0;   // Hz, 0 = off
    double highpassSweep = 0;

    uint32_t seed = 1;  // noise seed, so builds are reproducible
};

// Applies one `key = value` entry; false when the key is not a voice setting.
// Throws RecipeError on a bad value.
bool ApplyVoiceEntry(VoiceParams& params, const std::string& file, const RecipeEntry& entry);
