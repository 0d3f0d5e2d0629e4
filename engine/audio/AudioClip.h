#pragma once
// Decoded sound: float samples, interleaved when stereo, at the file's rate.
#include <string>
#include <vector>

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    const std::string& Name() const { return name; }
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    long long Frames() const { return frames; }
    // Seconds.
    double Length() const { return static_cast<double>(frames) / sampleRate; }
    const float* Data() const { return samples.data(); }

private:
    std::string name;
    int sampleRate;
    int channels;
    long long frames;
    std::vector<float> samples;
};
