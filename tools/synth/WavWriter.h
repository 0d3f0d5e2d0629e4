#pragma once
// Writes mono float samples as a 16-bit PCM WAV file; a piece of music also
// gets its bar length in a "jbar" chunk (engine/audio/WavReader.h).
#include <string>
#include <vector>

class WavWriter {
public:
    // Returns false (with `error` set) when the file cannot be written.
    static bool Write(const std::string& path, const std::vector<float>& samples, int sampleRate, std::string& error,
                      double barSeconds = 0);
};
