/*
 * Writes a float WAV whose header sizes are unknown until the end. Open writes the header with
 * both sizes zero, Append and AddChunk count what they add, and Finish fills in the sizes from
 * those counts and commits the file. Samples must all come before the first extra chunk, since
 * Finish counts them as one data block right behind the header.
 */
#include "engine/audio/WavFileWriter.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t HEADER_BYTES = 44;
constexpr uint16_t FORMAT_FLOAT = 3;

void Put16(unsigned char* at, uint16_t v) {
    at[0] = static_cast<unsigned char>(v & 0xff);
    at[1] = static_cast<unsigned char>(v >> 8);
}

void Put32(unsigned char* at, uint32_t v) {
    Put16(at, static_cast<uint16_t>(v & 0xffff));
    Put16(at + 2, static_cast<uint16_t>(v >> 16));
}

std::string_view Bytes(const void* data, size_t size) { return {static_cast<const char*>(data), size}; }

}  // namespace

// A writer dropped while open still commits what it has; a failure goes unreported, so callers who
// need to know call Finish themselves.
WavFileWriter::~WavFileWriter() {
    std::string ignored;
    if (file.IsOpen()) Finish(ignored);
}

bool WavFileWriter::Open(const std::string& target, int sampleRate, int channelCount, std::string& error) {
    channels = channelCount;
    frames = 0;
    extraBytes = 0;
    if (!file.Open(target, error)) return false;
    unsigned char header[HEADER_BYTES] = {};
    std::memcpy(header, "RIFF", 4);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    Put32(header + 16, 16);
    Put16(header + 20, FORMAT_FLOAT);
    Put16(header + 22, static_cast<uint16_t>(channels));
    Put32(header + 24, static_cast<uint32_t>(sampleRate));
    // Bytes per second: 48000 Hz stereo gives 48000 * 2 * 4 = 384000, with 8 bytes per frame in
    // the next field.
    Put32(header + 28, static_cast<uint32_t>(sampleRate * channels * 4));
    Put16(header + 32, static_cast<uint16_t>(channels * 4));
    Put16(header + 34, 32);
    std::memcpy(header + 36, "data", 4);
    file.Write(Bytes(header, HEADER_BYTES));
    return true;
}

void WavFileWriter::Append(const float* samples, size_t count) {
    // `count` is in frames, not samples: 100 stereo frames are 800 bytes.
    if (!file.IsOpen() || count == 0) return;
    // The file is little-endian like every machine we build for.
    file.Write(Bytes(samples, count * static_cast<size_t>(channels) * sizeof(float)));
    frames += count;
}

void WavFileWriter::AddChunk(std::string_view id, const void* bytes, uint32_t size) {
    if (!file.IsOpen() || id.size() != 4) return;
    unsigned char head[8];
    std::memcpy(head, id.data(), 4);
    Put32(head + 4, size);
    file.Write(Bytes(head, 8));
    file.Write(Bytes(bytes, size));
    extraBytes += 8 + size;
    // RIFF chunks start at even offsets. A 5-byte chunk keeps 5 in its size field but adds 8 + 5 +
    // 1 = 14 to extraBytes.
    if (size % 2 == 1) {
        const unsigned char pad = 0;
        file.Write(Bytes(&pad, 1));
        ++extraBytes;
    }
}

bool WavFileWriter::Finish(std::string& error) {
    if (!file.IsOpen()) return true;
    // The RIFF size leaves out its own first 8 bytes, hence 36 rather than 44: 100 stereo frames
    // give 800 data bytes and a RIFF size of 836.
    const uint64_t dataBytes = frames * static_cast<uint64_t>(channels) * 4;
    // RIFF sizes are 32-bit: a longer recording keeps its samples but says the most it can.
    const uint64_t riff = 36 + dataBytes + extraBytes;
    unsigned char size[4];
    Put32(size, static_cast<uint32_t>(std::min<uint64_t>(riff, UINT32_MAX)));
    file.WriteAt(4, Bytes(size, 4));
    Put32(size, static_cast<uint32_t>(std::min<uint64_t>(dataBytes, UINT32_MAX)));
    file.WriteAt(40, Bytes(size, 4));
    return file.Commit(error);
}
