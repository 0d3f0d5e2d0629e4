#pragma once
// The peak between samples: a signal is interpolated at three points between
// each pair of its samples (4x oversampling, a windowed-sinc over 12
// neighbours), as a converter will reconstruct it. Feed one channel's
// samples in order; each call answers for the stretch that ends DELAY samples
// before the newest one, so the answer for sample n comes DELAY samples late.
#include <array>

class TruePeak {
public:
    static constexpr int OVERSAMPLING = 4;
    static constexpr int TAPS = 12;
    static constexpr int DELAY = TAPS / 2;

    TruePeak();
    // The largest magnitude at the sample DELAY steps back and the three
    // points after it.
    float Feed(float sample);
    void Reset();

private:
    // Every sample is written twice, TAPS apart, so the last TAPS samples
    // always lie side by side from `next`: the filter reads them in one run.
    std::array<float, 2 * TAPS> history{};
    int next = 0;
};
