// The player's settings file: any text gives settings within their ranges,
// or one line saying why not, never a crash.
#include <cstdint>
#include <cstdlib>
#include <string>
#include "engine/storage/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PlayerSettings read;
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!Settings::Parse(text, "settings.toml", read, error)) {
        if (error.empty() || error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    if (read.musicVolume < 0 || read.musicVolume > PlayerSettings::MAX_VOLUME || read.effectsVolume < 0 ||
        read.effectsVolume > PlayerSettings::MAX_VOLUME)
        std::abort();
    // What the game writes it reads back the same.
    PlayerSettings again;
    if (!Settings::Parse(Settings::Format(read), "settings.toml", again, error) || !(again == read)) std::abort();
    return 0;
}
