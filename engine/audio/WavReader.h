#pragma once
// Reads RIFF WAVE files: PCM 8, 16, 24 or 32 bit and 32-bit float, mono or stereo.
// A "jbar" chunk (one little-endian 32-bit float: seconds per bar) marks a
// piece of music and its bar length.
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

class WavReader {
public:
    static constexpr std::string_view BAR_CHUNK = "jbar";
    // The clip named `name`, or null with `error` saying what is wrong with the file.
    static std::shared_ptr<const AudioClip> Load(const std::string& path, std::string name, std::string& error);
    static std::shared_ptr<const AudioClip> Parse(std::string_view bytes, std::string name, std::string& error);
};
