#pragma once
// Where the mix is played. On the desktop, SDL's audio device, which asks
// for the mix on its own thread. In a page, an audio worklet of the page's
// own: a page has no threads of ours, so the frame function mixes what the
// worklet will play until the next frame and hands it over; the worklet
// plays from a short queue and is silent when the queue runs dry.
#include <string>

namespace SoundOutput {
// Writes `frames` frames of interleaved stereo float samples to `out`.
using Fill = void (*)(void* user, float* out, int frames);

// Opens the output at `sampleRate` Hz, stereo float, paused; false with
// `why` (a sentence for the log) when there is none to be had.
bool Open(int sampleRate, Fill fill, void* user, std::string& why);
bool IsOpen();
// Starts or stops asking for the mix.
void Play(bool on);
// Once a frame: a page's output mixes what it needs now; the desktop's
// device asks by itself and does nothing here.
void Feed();
// Returns once no fill is running any more.
void Close();
}  // namespace SoundOutput
