/*
 * Drives the Mixer from one of two clocks. While an SDL device is open, SDL pulls samples through
 * Callback on its own thread; otherwise Update turns frame time into a number of frames and
 * renders or skips them. Mixer::Update runs once per Update call in both cases.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <cmath>

#include "engine/base/Log.h"

AudioDevice::AudioDevice() : mixer(std::make_unique<Mixer>(SAMPLE_RATE)) {}

AudioDevice::~AudioDevice() { Close(); }

void AudioDevice::Open(bool headless) {
    // Lets Open be called again, also to change from a real device to headless.
    Close();
    if (headless) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warningf("No sound: {}; running silent.", SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::CHANNELS;
    want.samples = 512;
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    // No changes allowed: SDL converts to the device, so the mixer (and every
    // voice already handed out) keeps its rate.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) {
        Log::Warningf("No sound device: {}; running silent.", SDL_GetError());
        // Undone here because Close returns early when device is 0.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL opens a device paused, so this is set before the first callback can run.
    mixer->ConvertClipsOnSet(true);
    SDL_PauseAudioDevice(device, 0);
}

void AudioDevice::Close() {
    if (device == 0) return;
    SDL_CloseAudioDevice(device);  // waits for a running callback
    device = 0;
    mixer->ConvertClipsOnSet(false);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    auto* me = static_cast<AudioDevice*>(self);
    // SDL counts bytes, the mixer frames: with two channels, 4096 bytes are 512 frames of 8 bytes.
    me->mixer->Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * Mixer::CHANNELS));
}

void AudioDevice::Update(double realDelta) {
    if (IsNull() && realDelta > 0) {
        pendingFrames += realDelta * mixer->SampleRate();
        // The fraction is carried to the next call so that time does not drift: 0.01001 s at 48000
        // Hz is 480.48, giving 480 frames now and 0.48 kept.
        const int frames = static_cast<int>(std::floor(pendingFrames));
        pendingFrames -= frames;
        if (frames > 0 && capture) {
            scratch.resize(static_cast<size_t>(frames) * Mixer::CHANNELS);
            mixer->Render(scratch.data(), frames);
            captured.insert(captured.end(), scratch.begin(), scratch.end());
        } else if (frames > 0) {
            mixer->Advance(frames);  // nobody listens: keep time, make no samples
        }
    }
    mixer->Update();
}

void AudioDevice::SetCapture(bool on) {
    capture = on;
    // Switching capture off clears as well, so Captured() has to be read before that.
    captured.clear();
}
