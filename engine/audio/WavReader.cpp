#include "engine/audio/WavReader.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_FLOAT = 3;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

uint32_t Read32(std::string_view b, size_t at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
           static_cast<uint8_t>(b[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

uint16_t Read16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

struct Format {
    uint16_t code = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

float DecodeSample(std::string_view data, size_t at, const Format& f) {
    switch (f.bits) {
        case 8: return (static_cast<uint8_t>(data[at]) - 128) / 128.0f;
        case 16: return static_cast<int16_t>(Read16(data, at)) / 32768.0f;
        case 24: {
            const int32_t v = static_cast<int32_t>(Read16(data, at) | static_cast<uint8_t>(data[at + 2]) << 16);
            return ((v << 8) >> 8) / 8388608.0f;
        }
        default: {
            const uint32_t raw = Read32(data, at);
            if (f.code == FORMAT_FLOAT) {
                float v;
                std::memcpy(&v, &raw, sizeof v);
                return std::isfinite(v) ? v : 0.0f;  // a NaN would poison the whole mix
            }
            return static_cast<int32_t>(raw) / 2147483648.0f;
        }
    }
}

const char* CheckFormat(const Format& f) {
    if (f.code != FORMAT_PCM && f.code != FORMAT_FLOAT) return "only PCM and 32-bit float WAV files are supported";
    if (f.channels != 1 && f.channels != 2) return "only mono and stereo WAV files are supported";
    if (f.sampleRate < 8000 || f.sampleRate > 192000) return "sample rate outside 8000 to 192000 Hz";
    if (f.code == FORMAT_FLOAT && f.bits != 32) return "float WAV files must have 32-bit samples";
    if (f.code == FORMAT_PCM && f.bits != 8 && f.bits != 16 && f.bits != 24 && f.bits != 32) {
        return "PCM WAV files must have 8, 16, 24 or 32-bit samples";
    }
    return nullptr;
}

// Errors say where in the file they are: "byte N: reason".
std::nullptr_t Fail(std::string& error, size_t at, std::string_view reason) {
    error = "byte " + std::to_string(at) + ": " + std::string(reason);
    return nullptr;
}

}  // namespace

std::shared_ptr<const AudioClip> WavReader::Load(const std::string& path, std::string name, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return nullptr;
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    return Parse(bytes.str(), std::move(name), error);
}

std::shared_ptr<const AudioClip> WavReader::Parse(std::string_view b, std::string name, std::string& error) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE")
        return Fail(error, 0, "not a RIFF WAVE file");
    Format format;
    size_t formatAt = 12, dataAt = 0;
    std::string_view data;
    bool haveData = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string_view id = b.substr(at, 4);
        const uint32_t size = Read32(b, at + 4);
        const size_t body = at + 8;
        if (size > b.size() - body)
            return Fail(error, at, "chunk '" + std::string(id) + "' runs past the end of the file");
        if (id == "fmt ") {
            if (size < 16) return Fail(error, at, "format chunk is too short");
            formatAt = at;
            format.code = Read16(b, body);
            format.channels = Read16(b, body + 2);
            format.sampleRate = static_cast<int>(Read32(b, body + 4));
            format.bits = Read16(b, body + 14);
            // The extensible header carries the real format code in its sub-format GUID.
            if (format.code == FORMAT_EXTENSIBLE && size >= 26) format.code = Read16(b, body + 24);
        } else if (id == "data") {
            data = b.substr(body, size);
            dataAt = at;
            haveData = true;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (format.code == 0) return Fail(error, 12, "no format chunk");
    if (const char* problem = CheckFormat(format)) return Fail(error, formatAt, problem);
    if (!haveData) return Fail(error, b.size(), "no data chunk");
    const size_t bytesPerSample = static_cast<size_t>(format.bits / 8);
    const size_t count = data.size() / bytesPerSample / format.channels * format.channels;
    if (count == 0) return Fail(error, dataAt, "the data chunk holds no samples");
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i) samples[i] = DecodeSample(data, i * bytesPerSample, format);
    return std::make_shared<const AudioClip>(std::move(name), format.sampleRate, format.channels, std::move(samples));
}
