#pragma once
// The figures of a whole mix, measured as it streams past: integrated
// loudness (as Loudness), loudness range (short-term 3 s loudness every
// 100 ms, gated at -70 LUFS and 20 LU below their mean; the spread from its
// 10th to its 95th percentile) and true peak (TruePeak, 4x oversampling).
// A recording of the game's mix also says how long its limiter worked; that
// comes from the file (MixFile), not from the samples.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/TruePeak.h"
#include "tools/loudness/KWeighting.h"

struct MixFigures {
    double seconds = 0;
    double integrated = -200;  // LUFS
    double range = 0;          // LU
    double truePeakDb = -200;  // dBTP
    std::optional<double> limitedShare;  // of the frames, 0..1, when the file says
};

class MixMeter {
public:
    MixMeter(int channels, int sampleRate);
    void Feed(const float* interleaved, size_t frames);
    MixFigures Result() const;

private:
    int channels;
    int sampleRate;
    size_t stepFrames;
    size_t inStep = 0;
    size_t frames = 0;
    double stepSum = 0;
    float peak = 0;
    std::vector<double> stepPowers;
    std::vector<TruePeak> peaks;
    std::vector<KWeighting::Biquad> shelves, highPasses;  // per channel
};

// Reads a WAV file (PCM 16/24/32 or float, any channel count) piece by piece into
// a MixMeter; false with `error` naming the fault.
bool MeasureMixFile(const std::string& path, MixFigures& figures, std::string& error);
