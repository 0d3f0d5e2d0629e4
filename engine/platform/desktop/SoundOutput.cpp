/*
 * Plays the mix through an SDL device that pulls it: SDL's audio thread runs Callback, which
 * passes the buffer to the fill function stored by Open. Feed therefore has nothing to do. A
 * device opens paused, so sound starts only with Play(true).
 */
#include "engine/platform/SoundOutput.h"

#include <SDL.h>

namespace {
SDL_AudioDeviceID device = 0;
SoundOutput::Fill fillMix = nullptr;
void* fillUser = nullptr;

void Callback(void*, uint8_t* stream, int bytes) {
    // Two floats make 8 bytes, so a buffer of 512 frames arrives as 4096 bytes.
    constexpr int STEREO_FRAME = static_cast<int>(sizeof(float) * 2);
    fillMix(fillUser, reinterpret_cast<float*>(stream), bytes / STEREO_FRAME);
}
}  // namespace

bool SoundOutput::Open(int sampleRate, Fill fill, void* user, std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = std::string("No sound: ") + SDL_GetError();
        return false;
    }
    // Set before the device exists, since the callback uses both without a check.
    fillMix = fill;
    fillUser = user;
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &Callback;
    // No changes allowed: SDL converts to the device, so the mixer (and every
    // voice already handed out) keeps its rate.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) {
        why = std::string("No sound device: ") + SDL_GetError();
        // Balances the SDL_InitSubSystem above, as Close does for an opened device.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

bool SoundOutput::IsOpen() { return device != 0; }

void SoundOutput::Play(bool on) { SDL_PauseAudioDevice(device, on ? 0 : 1); }

void SoundOutput::Feed() {}

void SoundOutput::Close() {
    if (device == 0) return;
    SDL_CloseAudioDevice(device);  // waits for a running callback
    device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
