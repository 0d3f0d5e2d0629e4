/*
 * Keeps a sliding window of one-frame displacements and averages it on every update. The average
 * is taken before a new sample is stored, so a sample first counts one update later.
 */
#include "game/presentation/NonPhysicsVelocityTracker.h"
#include "engine/assets/Reflect.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(NonPhysicsVelocityTracker);

void NonPhysicsVelocityTracker::Reflect(Reflector& r) {
    r.Field("averagingPeriodLength", averagingPeriodLength, NON_NEGATIVE);
    r.Field("numSamples", numSamples, AT_LEAST_ONE);
}

void NonPhysicsVelocityTracker::Start() {
    previousVelocities.clear();
    // From where it starts, so the first sample is a real displacement and
    // not the distance from the origin.
    prevPosition = transform().Position();
}

void NonPhysicsVelocityTracker::ManagedUpdate() {
    Vec3 sum{0, 0, 0};
    for (const Vec3& v : previousVelocities) sum += v;
    // Three stored samples of 0.2 with numSamples 10 give 0.06, so the result climbs gradually
    // while the window fills.
    averageVelocity = numSamples > 0 ? sum / float(numSamples) : Vec3(0, 0, 0);

    float now = float(Time::GameTime());
    // The defaults, 1 s and 10 samples, store a sample once more than 0.1 s has passed since the
    // last.
    if (numSamples > 0 && now - lastSampleTime > averagingPeriodLength / float(numSamples)) {
        lastSampleTime = now;
        previousVelocities.push_back(transform().Position() - prevPosition);
        if (int(previousVelocities.size()) > numSamples) previousVelocities.erase(previousVelocities.begin());
    }
    // Moves on even when no sample was taken, which keeps each displacement one frame long.
    prevPosition = transform().Position();
}
