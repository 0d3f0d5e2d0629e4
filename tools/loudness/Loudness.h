#pragma once
// Level measurements of one rendered clip: sample peak, loudness after the
// usual K-weighting (400 ms blocks every 100 ms; integrated loudness gated at
// -70 LUFS and 10 LU below the ungated mean), DC offset and the silence at
// its end. Mono or interleaved stereo; channels are summed by power.
#include <vector>

struct ClipLevels {
    double seconds = 0;
    double peakDb = -200;        // largest sample magnitude, dBFS
    double truePeakDb = -200;    // largest magnitude between samples too (4x oversampled), dBTP
    double loudestBlock = -200;  // loudest 400 ms, LUFS
    double integrated = -200;    // gated programme loudness, LUFS
    double dcOffset = 0;         // mean sample value
    double trailingSilence = 0;  // seconds after the last sample above SILENCE_LEVEL
};

class Loudness {
public:
    // Samples quieter than this (-60 dBFS) count as silence.
    static constexpr double SILENCE_LEVEL = 0.001;
    // What every result reads for a silent clip.
    static constexpr double FLOOR = -200;

    static ClipLevels Measure(const std::vector<float>& samples, int channels, int sampleRate);
    // Mean square of each 400 ms block after K-weighting, one value a 100 ms step;
    // a clip shorter than a block counts as one block padded with silence.
    static std::vector<double> BlockPowers(const std::vector<float>& samples, int channels, int sampleRate);
    static double Integrated(const std::vector<double>& blockPowers);
    static double LoudestBlock(const std::vector<double>& blockPowers);
    // LUFS of a mean square value.
    static double FromPower(double power);
};
