#pragma once
// Renders one VoiceParams to mono samples at a given rate.
#include <vector>

#include "tools/synth/VoiceParams.h"

class Voice {
public:
    // Envelope edges never go below this, so no voice starts or stops with a click.
    static constexpr double MIN_EDGE_SECONDS = 0.0015;

    static std::vector<float> Render(const VoiceParams& params, int sampleRate);
    static double Length(const VoiceParams& params);
};
