#include "engine/audio/AudioClip.h"

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name(std::move(name)),
      sampleRate(sampleRate > 0 ? sampleRate : 1),
      channels(channels > 0 ? channels : 1),
      frames(static_cast<long long>(samples.size()) / this->channels),
      samples(std::move(samples)) {}
