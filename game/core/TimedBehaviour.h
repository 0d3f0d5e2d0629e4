#pragma once
// Fires OnTimerReached at a jittered interval, once per frame after all
// per-frame updates. Intervals are drawn uniformly from
// originalFrequency +- volatility / 2 (the first one is originalFrequency
// exactly), each scaled by FrequencyMultiplier. On real time it keeps
// running through the global pause.
#include "game/core/ManagedBehaviour.h"

class TimedBehaviour : public ManagedBehaviour {
public:
    COMPONENT_TYPE(TimedBehaviour)

    bool unscaledTime = false;
    float originalFrequency = 1;  // seconds between firings, despite the name
    float volatility = 0;         // width of the interval's jitter, seconds

    bool UpdateWhenPaused() const override { return unscaledTime; }
    void ManagedLateUpdate() override;
    // While true the timer stands still.
    virtual bool Paused() const { return false; }
    virtual void OnTimerReached() {}

    float OriginalFrequency() const { return originalFrequency; }
    float TriggerTime() const { return frequency * frequencyMultiplier; }
    float FrequencyMultiplier() const { return frequencyMultiplier; }
    void SetFrequencyMultiplier(float multiplier) { frequencyMultiplier = multiplier; }
    void AddDelay(float delay) { timer -= delay; }
    // The current interval only; the next firing draws a new one.
    void SetFrequency(float newFrequency) { frequency = newFrequency; }
    void SkipToEndOfTimer() { timer = TriggerTime(); }
    void Reset() { timer = 0; }

    void Reflect(Reflector& r) override;

protected:
    float timer = 0;  // since the last firing; negative after an added delay

private:
    float frequency = 0;
    float frequencyMultiplier = 1;
};
