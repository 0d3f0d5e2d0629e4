/*
 * Feeds the mixer's output to whatever consumes it. With an open sound output the platform pulls
 * frames through Fill; otherwise Update renders or skips as many frames as the elapsed time
 * amounts to. A recording gets the same samples either way, straight from Update's buffer or from
 * Fill through a ring that the game thread empties. Open comes before StartRecording, which
 * switches the ring on by whether an output is open at that moment.
 */
#include "engine/audio/AudioDevice.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/SoundOutput.h"

static_assert(Mixer::CHANNELS == 2, "the platform's sound output takes stereo");

AudioDevice::AudioDevice()
    : mixer(std::make_unique<Mixer>(SAMPLE_RATE)), ring(std::make_unique<CommandQueue<float, RING_SAMPLES>>()) {}

AudioDevice::~AudioDevice() { Close(); }

void AudioDevice::Open(bool headless) {
    CloseDevice();
    if (headless) return;
    std::string why;
    if (!SoundOutput::Open(SAMPLE_RATE, &AudioDevice::Fill, this, why)) {
        Log::Warningf("{}; running silent.", why);
        return;
    }
    // Set before playback starts, so that a clip given to a voice is converted by the thread that
    // sets it and not while mixing.
    mixer->ConvertClipsOnSet(true);
    SoundOutput::Play(true);
}

void AudioDevice::Close() {
    // The recording ends before the device closes, because FinishRecording drains the ring only
    // while the output is open.
    if (recording.IsOpen()) {
        std::string ignored;  // a run that ends by a signal still leaves a whole file
        FinishRecording(ignored);
    }
    CloseDevice();
}

void AudioDevice::CloseDevice() {
    if (IsNull()) return;
    SoundOutput::Close();
    mixer->ConvertClipsOnSet(false);
}

void AudioDevice::Fill(void* self, float* out, int frames) {
    auto* me = static_cast<AudioDevice*>(self);
    me->mixer->Render(out, frames);
    // Leaves the file to the game thread. A full ring drops the rest of this block and raises a
    // flag that DrainRecorded reports.
    if (!me->ringOn.load(std::memory_order_acquire)) return;
    for (int i = 0; i < frames * Mixer::CHANNELS; ++i) {
        if (!me->ring->Push(out[i])) {
            me->ringOverflowed.store(true, std::memory_order_relaxed);
            break;
        }
    }
}

bool AudioDevice::StartRecording(const std::string& path, std::string& error) {
    if (!recording.Open(path, mixer->SampleRate(), Mixer::CHANNELS, error)) return false;
    ringOn.store(!IsNull(), std::memory_order_release);
    return true;
}

void AudioDevice::DrainRecorded() {
    float block[1024];
    size_t count = 0;
    while (ring->Pop(block[count])) {
        if (++count == std::size(block)) {
            recording.Append(block, count / Mixer::CHANNELS);
            count = 0;
        }
    }
    recording.Append(block, count / Mixer::CHANNELS);
    if (ringOverflowed.exchange(false)) Log::Warning("--audio-out: the game fell behind the sound device; a moment of the mix is missing from the file");
}

bool AudioDevice::FinishRecording(std::string& error) {
    if (!recording.IsOpen()) return true;
    if (!IsNull()) {
        // Playback stops and the ring is switched off before the last drain, so the queued samples
        // precede the statistics chunk.
        SoundOutput::Play(false);
        ringOn.store(false, std::memory_order_release);
        DrainRecorded();
    }
    const Mixer::Statistics stats = mixer->Stats();
    const uint64_t values[] = {stats.frames, stats.limitedFrames};
    recording.AddChunk(Mixer::STATISTICS_CHUNK, values, sizeof(values));
    return recording.Finish(error);
}

void AudioDevice::Update(double realDelta) {
    if (IsNull() && realDelta > 0) {
        // The fraction of a frame is carried over: 0.0167 s at 48000 Hz is 801.6 frames, so 801
        // are made now and 0.6 waits.
        pendingFrames += realDelta * mixer->SampleRate();
        const int frames = static_cast<int>(std::floor(pendingFrames));
        pendingFrames -= frames;
        if (frames > 0 && (capture || recording.IsOpen())) {
            scratch.resize(static_cast<size_t>(frames) * Mixer::CHANNELS);
            mixer->Render(scratch.data(), frames);
            if (capture) captured.insert(captured.end(), scratch.begin(), scratch.end());
            recording.Append(scratch.data(), static_cast<size_t>(frames));
        } else if (frames > 0) {
            mixer->Advance(frames);  // nobody listens: keep time, make no samples
        }
    } else {
        SoundOutput::Feed();
        if (recording.IsOpen()) DrainRecorded();
    }
    mixer->Update();
}

void AudioDevice::SetCapture(bool on) {
    capture = on;
    captured.clear();
}
