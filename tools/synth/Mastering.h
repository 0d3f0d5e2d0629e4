#pragma once
// The last steps every rendered recipe goes through: a DC blocker (run
// around the loop for looping clips, so the seam stays continuous), the
// silence after a one-shot's last sound trimmed, and the level set either by
// its peak or by a loudness target. A clip never peaks above -1 dBFS, and
// one whose peak between samples would pass -1.1 dBTP is turned down to it.
#include <optional>
#include <string>
#include <vector>

#include "tools/synth/RecipeText.h"

struct Mastering {
    static constexpr float MAX_PEAK = 0.891f;  // -1 dBFS
    // -1.1 dBTP: under the -1 dBTP rule after 16-bit rounding.
    static constexpr float MAX_TRUE_PEAK = 0.88f;
    static constexpr double DC_CUTOFF_HZ = 20;

    float peak = 0.7f;
    std::optional<double> loudness;  // integrated, LUFS
    std::optional<double> loudest;   // loudest 400 ms, LUFS

    // Applies `peak`, `loudness` or `loudest`; false when the key is none of them.
    bool ApplyEntry(const std::string& file, const RecipeEntry& entry);
    // Throws RecipeError when the target needs a peak above MAX_PEAK.
    void Apply(std::vector<float>& mix, int sampleRate, bool loop, const std::string& file) const;

    // Turns the clip down so its true peak (TruePeak.h) is at most MAX_TRUE_PEAK.
    static void LimitTruePeak(std::vector<float>& mix);
    static void BlockDc(std::vector<float>& mix, int sampleRate, bool loop);
    // Cuts the one-shot `keep` seconds after its last sample above -60 dBFS, fading that last stretch out.
    static void TrimTail(std::vector<float>& mix, int sampleRate, double keep);
};
