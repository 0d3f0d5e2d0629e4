/*
 * Pushes the mix to the page instead of being called for it. Open stores the fill function once
 * the page accepts the sample rate, and Play only sets a flag. Each Feed then asks how many frames
 * the page wants, mixes that many and posts them, so Feed has to be called regularly while
 * playing.
 */
#include "engine/platform/SoundOutput.h"

#include <emscripten.h>

#include <cstdlib>
#include <vector>

// The page's side (web/page/game-module.js): its audio context, made at the
// player's first gesture, and the worklet node (web/page/sound-worklet.js).
EM_JS(int, PageSoundOpen, (int sampleRate), { return Module["soundOpen"](sampleRate) ? 1 : 0; });
EM_JS(const char*, PageSoundMissing, (), { return stringToNewUTF8(Module["soundMissing"] || "no sound output"); });
EM_JS(int, PageSoundFramesWanted, (), { return Module["soundFramesWanted"](); });
EM_JS(void, PageSoundPost, (const float* samples, int frames), { Module["soundPost"](samples, frames); });
EM_JS(void, PageSoundClose, (), { Module["soundClose"](); });

namespace {
bool outputOpen = false;
bool playing = false;
SoundOutput::Fill fillMix = nullptr;
void* fillUser = nullptr;
std::vector<float> chunk;
}  // namespace

bool SoundOutput::Open(int sampleRate, Fill fill, void* user, std::string& why) {
    if (PageSoundOpen(sampleRate) == 0) {
        const char* missing = PageSoundMissing();
        why = std::string("No sound device: ") + missing;
        // stringToNewUTF8 allocates with malloc, so the text is freed here, after why has taken
        // its copy.
        std::free(const_cast<char*>(missing));
        return false;
    }
    fillMix = fill;
    fillUser = user;
    outputOpen = true;
    playing = false;
    return true;
}

bool SoundOutput::IsOpen() { return outputOpen; }

void SoundOutput::Play(bool on) { playing = on; }

void SoundOutput::Feed() {
    if (!outputOpen || !playing) return;
    const int frames = PageSoundFramesWanted();
    if (frames <= 0) return;
    // Two floats per frame, left and right: 256 frames need 512 floats. The vector is kept between
    // calls, so its memory is reused.
    chunk.resize(static_cast<size_t>(frames) * 2);
    fillMix(fillUser, chunk.data(), frames);
    PageSoundPost(chunk.data(), frames);
}

void SoundOutput::Close() {
    if (!outputOpen) return;
    PageSoundClose();
    outputOpen = false;
    playing = false;
}
