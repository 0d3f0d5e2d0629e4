#pragma once
// Streams interleaved 32-bit float frames into a RIFF WAVE file as they come,
// so an hour of sound never sits in memory. The sizes in the header are
// written by Finish; extra chunks (the mixer's own statistics, say) may
// follow the samples. The file appears under its name only when Finish
// has written it whole (a full disk leaves no cut WAV behind).
#include <cstdint>
#include <string>
#include <string_view>
#include "engine/storage/FileStore.h"

class WavFileWriter {
public:
    WavFileWriter() = default;
    ~WavFileWriter();
    WavFileWriter(const WavFileWriter&) = delete;
    WavFileWriter& operator=(const WavFileWriter&) = delete;

    // False with `error` saying why when the file cannot be created.
    bool Open(const std::string& path, int sampleRate, int channels, std::string& error);
    bool IsOpen() const { return file.IsOpen(); }
    void Append(const float* samples, size_t frames);
    // A chunk after the samples: four-letter id and its bytes.
    void AddChunk(std::string_view id, const void* bytes, uint32_t size);
    // Writes the header's sizes and puts the file in place; false with `error`
    // (the reason) when any write failed, the target then as it was.
    bool Finish(std::string& error);
    uint64_t Frames() const { return frames; }

private:
    FileStore::WholeFileWriter file;
    int channels = 2;
    uint64_t frames = 0;
    uint64_t extraBytes = 0;
};
