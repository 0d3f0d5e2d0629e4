#pragma once
// Second-order Butterworth low-pass for one stereo voice (RBJ cookbook form).
class BiquadLowPass {
public:
    static constexpr int CHANNELS = 2;

    // Cutoff in Hz, kept inside 10 Hz .. 0.45 x the sample rate.
    void SetCutoff(float cutoff, int sampleRate);
    void Reset();
    float Process(float in, int channel) {
        State& s = state[channel];
        const float out = b0 * in + b1 * s.x1 + b2 * s.x2 - a1 * s.y1 - a2 * s.y2;
        s.x2 = s.x1;
        s.x1 = in;
        s.y2 = s.y1;
        s.y1 = out;
        return out;
    }

private:
    struct State {
        float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    State state[CHANNELS];
};
