#pragma once
// Reads RIFF WAVE files: PCM 8, 16, 24 or 32 bit and 32-bit float, mono or stereo.
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

class WavReader {
public:
    // The clip named `name`, or null with `error` saying what is wrong with the file.
    static std::shared_ptr<const AudioClip> Load(const std::string& path, std::string name, std::string& error);
    static std::shared_ptr<const AudioClip> Parse(std::string_view bytes, std::string name, std::string& error);
};
