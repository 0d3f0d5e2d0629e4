#pragma once
// Sound as float samples, interleaved when stereo, at the file's rate. A
// clip read from a file keeps the file's samples and converts them on first
// use: a run that never plays it aloud (headless) never pays for that.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
    // A clip of `frames` frames whose samples `convert` makes when first needed.
    AudioClip(std::string name, int sampleRate, int channels, long long frames,
              std::function<std::vector<float>()> convert);

    const std::string& Name() const { return name; }
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    long long Frames() const { return frames; }
    // Seconds.
    double Length() const { return static_cast<double>(frames) / sampleRate; }
    // Seconds of one bar of a piece of music, 0 when the clip is not one
    // (the synthesizer writes it beside the samples, see WavReader).
    double BarSeconds() const { return barSeconds; }
    void SetBarSeconds(double seconds) { barSeconds = seconds > 0 ? seconds : 0; }
    // Converts the samples on the first call (from any thread, once).
    const float* Data() const;

private:
    std::string name;
    int sampleRate;
    int channels;
    long long frames;
    double barSeconds = 0;
    mutable std::once_flag converted;
    mutable std::function<std::vector<float>()> convert;
    mutable std::vector<float> samples;
};
