/*
 * Stores a cutoff and tells the audio sources on the same object when it changes; each source then
 * looks up for itself which filter counts.
 */
#include "engine/audio/AudioLowPassFilter.h"

#include <algorithm>

#include "engine/assets/Reflect.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(AudioLowPassFilter);

namespace {
// Above zero, because AudioSource::RefreshLowPass passes 0 when no filter counts.
constexpr float MIN_CUTOFF = 10;
constexpr float MAX_CUTOFF = 22000;
}  // namespace

void AudioLowPassFilter::Reflect(Reflector& r) {
    r.Field("cutoffFrequency", cutoffFrequency, NON_NEGATIVE);
    // Content may give values up to 1e6, so they are limited here: 5 becomes 10 and 30000 becomes
    // 22000.
    cutoffFrequency = std::clamp(cutoffFrequency, MIN_CUTOFF, MAX_CUTOFF);
}

void AudioLowPassFilter::SetCutoffFrequency(float hz) {
    cutoffFrequency = std::clamp(hz, MIN_CUTOFF, MAX_CUTOFF);
    NotifySource(nullptr);
}

void AudioLowPassFilter::NotifySource(const AudioLowPassFilter* leaving) {
    for (AudioSource* source : gameObject().GetComponents<AudioSource>()) source->RefreshLowPass(leaving);
}
