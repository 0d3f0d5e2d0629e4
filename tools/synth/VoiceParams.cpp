/*
 * Maps the text keys of a recipe to the fields of VoiceParams. ApplyVoiceEntry handles wave and
 * seed itself and looks up other keys in a table that pairs each key with a double field and its
 * range. A key found nowhere returns false and changes nothing, so the caller can try it elsewhere
 * or raise its own error.
 */
#include "tools/synth/VoiceParams.h"

#include <array>

#include "tools/synth/RecipeError.h"
#include "tools/synth/RecipeValue.h"

namespace {

struct NumberKey {
    const char* key;
    // A pointer to member names a field without an object, so one table serves any VoiceParams.
    double VoiceParams::*field;
    double min;
    double max;
};

constexpr double HUGE_RANGE = 1e6;

// A new setting of type double needs a field and a row here. The limits also matter to the
// rendering: curve and frequency stay above 0, and flanger_delay ends at the 40 ms that the delay
// line in Voice.cpp can hold.
const std::array NUMBER_KEYS = {
    NumberKey{"volume", &VoiceParams::volume, 0, 4},
    NumberKey{"start", &VoiceParams::start, 0, 120},
    NumberKey{"attack", &VoiceParams::attack, 0, 60},
    NumberKey{"sustain", &VoiceParams::sustain, 0, 120},
    NumberKey{"punch", &VoiceParams::punch, 0, 4},
    NumberKey{"decay", &VoiceParams::decay, 0, 60},
    NumberKey{"curve", &VoiceParams::curve, 0.1, 10},
    NumberKey{"frequency", &VoiceParams::frequency, 1, 20000},
    NumberKey{"min_frequency", &VoiceParams::minFrequency, 0, 20000},
    NumberKey{"slide", &VoiceParams::slide, -100, 100},
    NumberKey{"delta_slide", &VoiceParams::deltaSlide, -HUGE_RANGE, HUGE_RANGE},
    NumberKey{"vibrato_depth", &VoiceParams::vibratoDepth, 0, 24},
    NumberKey{"vibrato_rate", &VoiceParams::vibratoRate, 0, 200},
    NumberKey{"arpeggio", &VoiceParams::arpeggio, -48, 48},
    NumberKey{"arpeggio_time", &VoiceParams::arpeggioTime, 0, 60},
    NumberKey{"duty", &VoiceParams::duty, 0.05, 0.95},
    NumberKey{"duty_sweep", &VoiceParams::dutySweep, -100, 100},
    NumberKey{"repeat", &VoiceParams::repeat, 0, 60},
    NumberKey{"flanger_delay", &VoiceParams::flangerDelay, 0, 40},
    NumberKey{"flanger_sweep", &VoiceParams::flangerSweep, -1000, 1000},
    NumberKey{"flanger_mix", &VoiceParams::flangerMix, -1, 1},
    NumberKey{"lowpass", &VoiceParams::lowpass, 0, 20000},
    NumberKey{"lowpass_sweep", &VoiceParams::lowpassSweep, -100, 100},
    NumberKey{"resonance", &VoiceParams::resonance, 0, 1},
    NumberKey{"highpass", &VoiceParams::highpass, 0, 20000},
    NumberKey{"highpass_sweep", &VoiceParams::highpassSweep, -100, 100},
};

// The match is exact, so "Square" with a capital is refused.
Wave ParseWave(const std::string& file, const RecipeEntry& entry) {
    if (entry.value == "square") return Wave::Square;
    if (entry.value == "saw") return Wave::Saw;
    if (entry.value == "sine") return Wave::Sine;
    if (entry.value == "triangle") return Wave::Triangle;
    if (entry.value == "noise") return Wave::Noise;
    throw RecipeError(file, entry.line, entry.valueColumn,
                      "wave must be square, saw, sine, triangle or noise, not '" + entry.value + "'");
}

}  // namespace

bool ApplyVoiceEntry(VoiceParams& params, const std::string& file, const RecipeEntry& entry) {
    if (entry.key == "wave") {
        params.wave = ParseWave(file, entry);
        return true;
    }
    if (entry.key == "seed") {
        // A seed of 0 would sound the same as 1, since the oscillator replaces it. The upper limit
        // is the largest uint32_t, which a double holds exactly.
        params.seed = static_cast<uint32_t>(RecipeValue::Number(file, entry, 1, 4294967295.0));
        return true;
    }
    for (const NumberKey& number : NUMBER_KEYS) {
        if (entry.key == number.key) {
            params.*number.field = RecipeValue::Number(file, entry, number.min, number.max);
            return true;
        }
    }
    return false;
}
