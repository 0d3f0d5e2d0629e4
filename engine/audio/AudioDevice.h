#pragma once
// The sound output: the platform's (engine/platform/SoundOutput.h) playing
// our Mixer, or a null device when running headless or when no sound device
// can be opened. The
// null device advances the voices with the frame clock, so positions and clip
// ends behave the same as with sound; it mixes only while capturing or
// recording.
//
// Recording (--audio-out) writes exactly what the mixer hands the device to a
// WAV file. Headless, the null device renders the mix at the frame step, so a
// run's file is the same byte for byte; with a real device the callback's
// output is passed to the game thread through a ring and written there.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/CommandQueue.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/WavFileWriter.h"
#include "engine/platform/SoundOutput.h"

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
    bool IsNull() const { return !SoundOutput::IsOpen(); }

    // Once per frame with the unscaled frame time.
    void Update(double realDelta);

    Mixer& GetMixer() { return *mixer; }

    // Null device only: keep every rendered frame (interleaved stereo).
    void SetCapture(bool capture);
    const std::vector<float>& Captured() const { return captured; }

    // Starts writing the mix to `path` (after Open); false with `error` when
    // the file cannot be created.
    bool StartRecording(const std::string& path, std::string& error);
    bool Recording() const { return recording.IsOpen(); }
    // Ends the file with the limiter's statistics; false with `error` when
    // any part of it could not be written.
    bool FinishRecording(std::string& error);

private:
    static void Fill(void* self, float* out, int frames);
    void DrainRecorded();
    void CloseDevice();

    // About a second of stereo sound between the device's thread and ours.
    static constexpr size_t RING_SAMPLES = size_t{1} << 17;

    std::unique_ptr<Mixer> mixer;
    double pendingFrames = 0;
    bool capture = false;
    std::vector<float> scratch;
    std::vector<float> captured;
    WavFileWriter recording;
    std::unique_ptr<CommandQueue<float, RING_SAMPLES>> ring;
    std::atomic<bool> ringOn{false};
    std::atomic<bool> ringOverflowed{false};
};
