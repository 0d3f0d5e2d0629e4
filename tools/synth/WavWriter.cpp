/*
 * Writes a mono 16-bit WAV file front to back: header, optional bar length, samples. The chunk
 * sizes precede their data, so they are computed before anything is written.
 */
#include "tools/synth/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace {

// WAV stores the low byte first; shifting gives that order whatever the host's own.
void Put16(std::ofstream& out, uint16_t v) {
    const char bytes[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}

void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

bool WavWriter::Write(const std::string& path, const std::vector<float>& samples, int sampleRate, std::string& error,
                      double barSeconds) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot create " + path;
        return false;
    }
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    // Four bytes each for the chunk's id, size and float.
    const uint32_t barBytes = barSeconds > 0 ? 12 : 0;
    out.write("RIFF", 4);
    // Counts what follows this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
    // header.
    Put32(out, 36 + barBytes + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<uint32_t>(sampleRate));
    Put32(out, static_cast<uint32_t>(sampleRate * 2));
    Put16(out, 2);
    Put16(out, 16);
    if (barBytes > 0) {
        const float bar = static_cast<float>(barSeconds);
        uint32_t raw;
        std::memcpy(&raw, &bar, sizeof raw);
        out.write("jbar", 4);
        Put32(out, 4);
        Put32(out, raw);
    }
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float s : samples) {
        // Clamping first keeps loud samples from wrapping round: 1.5 becomes 32767, and -1 becomes
        // -32767.
        const long value = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(value)));
    }
    if (!out) {
        error = "failed writing " + path;
        return false;
    }
    return true;
}
