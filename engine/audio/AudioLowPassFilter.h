#pragma once
// Muffles the AudioSource on the same object: a low-pass at cutoffFrequency
// Hz while this component is enabled. With several filters on one object the
// first enabled one counts.
#include "engine/scene/Component.h"

class AudioLowPassFilter : public Component {
public:
    COMPONENT_TYPE(AudioLowPassFilter)
    static constexpr float DEFAULT_CUTOFF = 5000;

    void Reflect(Reflector& r) override;
    void OnEnable() override { NotifySource(nullptr); }
    // Still counted as enabled and alive while these run, so it names itself as leaving.
    void OnDisable() override { NotifySource(this); }
    void OnDestroy() override { NotifySource(this); }

    float CutoffFrequency() const { return cutoffFrequency; }
    void SetCutoffFrequency(float hz);

private:
    void NotifySource(const AudioLowPassFilter* leaving);
    float cutoffFrequency = DEFAULT_CUTOFF;
};
