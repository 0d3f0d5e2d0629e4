/*
 * Put is the base for the byte side: Samples packs values with it, and Wav sets a header in front
 * of such data. Sine skips the file format and makes a clip directly.
 */
#pragma once
// Builds WAV file bytes and plain clips for the audio tests.
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace testwav {

// Lowest byte first, as WAV stores integers: 0x400000 in 3 bytes becomes 00 00 40.
inline void Put(std::string& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>(v >> (8 * i) & 0xff));
}

// Nothing is checked, so tests can write headers a reader must refuse. The format chunk starts at
// byte 12, the data chunk at 36 and the samples at 44.
inline std::string Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, const std::string& data) {
    std::string b = "RIFF";
    // Counts what follows the first 8 bytes: 36 more of header, plus the data.
    Put(b, static_cast<uint32_t>(36 + data.size()), 4);
    b += "WAVEfmt ";
    Put(b, 16, 4);
    Put(b, format, 2);
    Put(b, channels, 2);
    Put(b, rate, 4);
    Put(b, rate * channels * bits / 8, 4);
    Put(b, static_cast<uint32_t>(channels * bits / 8), 2);
    Put(b, bits, 2);
    b += "data";
    Put(b, static_cast<uint32_t>(data.size()), 4);
    return b + data;
}

inline std::string Samples(const std::vector<uint32_t>& values, int bytes) {
    std::string data;
    for (uint32_t v : values) Put(data, v, bytes);
    return data;
}

// A mono sine clip at 48 kHz.
inline std::shared_ptr<const AudioClip> Sine(std::string name, double frequency, double seconds,
                                             float amplitude = 0.5f) {
    constexpr int RATE = 48000;
    std::vector<float> samples(static_cast<size_t>(seconds * RATE));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * frequency * i / RATE));
    }
    return std::make_shared<const AudioClip>(std::move(name), RATE, 1, std::move(samples));
}

}  // namespace testwav
