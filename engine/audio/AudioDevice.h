#pragma once
// The sound output: SDL's float audio callback feeding our Mixer, or a null
// device when running headless or when no sound device can be opened. The
// null device advances the voices with the frame clock, so positions and clip
// ends behave the same as with sound; it mixes only while capturing.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"

class AudioDevice {
public:
    static constexpr int SAMPLE_RATE = 48000;

    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the system's sound device unless `headless`; without one, warns
    // once and carries on with the null device.
    void Open(bool headless);
    void Close();
    bool IsNull() const { return device == 0; }

    // Once per frame with the unscaled frame time.
    void Update(double realDelta);

    Mixer& GetMixer() { return *mixer; }

    // Null device only: keep every rendered frame (interleaved stereo).
    void SetCapture(bool capture);
    const std::vector<float>& Captured() const { return captured; }

private:
    static void Callback(void* self, uint8_t* stream, int bytes);

    std::unique_ptr<Mixer> mixer;
    uint32_t device = 0;
    double pendingFrames = 0;
    bool capture = false;
    std::vector<float> scratch;
    std::vector<float> captured;
};
