#pragma once
// Estimates how fast an object moved by code travels: the displacement of
// one frame, sampled numSamples times per averagingPeriodLength, summed and
// divided by numSamples (even while fewer are stored). AverageVelocity is
// in world units per frame.
#include <vector>
#include "engine/base/Math.h"
#include "game/core/ManagedBehaviour.h"

class NonPhysicsVelocityTracker : public ManagedBehaviour {
public:
    COMPONENT_TYPE(NonPhysicsVelocityTracker)

    float averagingPeriodLength = 1;  // seconds
    int numSamples = 10;
    std::vector<Vec3> previousVelocities;
    Vec3 prevPosition{0, 0, 0};
    float lastSampleTime = 0;

    Vec3 AverageVelocity() const { return averageVelocity; }

    void Start() override;
    void ManagedUpdate() override;
    void Reflect(Reflector& r) override;

private:
    Vec3 averageVelocity{0, 0, 0};
};
