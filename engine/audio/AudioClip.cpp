/*
 * Makes a clip from ready samples or from a converter that Data() runs once, under a once_flag.
 */
#include "engine/audio/AudioClip.h"

// Members initialise in declaration order, so frames is counted before samples is moved away. Five
// samples in two channels give 2 frames.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name(std::move(name)),
      sampleRate(sampleRate > 0 ? sampleRate : 1),
      channels(channels > 0 ? channels : 1),
      frames(static_cast<long long>(samples.size()) / this->channels),
      samples(std::move(samples)) {}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, long long frames,
                     std::function<std::vector<float>()> convert)
    : name(std::move(name)),
      sampleRate(sampleRate > 0 ? sampleRate : 1),
      channels(channels > 0 ? channels : 1),
      frames(frames > 0 ? frames : 0),
      convert(std::move(convert)) {}

const float* AudioClip::Data() const {
    std::call_once(converted, [this] {
        // A clip made from ready samples has no converter.
        if (!convert) return;
        samples = convert();
        samples.resize(static_cast<size_t>(frames * channels));  // a converter must not change the length
        // Frees whatever the converter captured.
        convert = nullptr;
    });
    return samples.data();
}
