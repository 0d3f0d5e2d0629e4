#pragma once
// Moves the object in a straight line and bounces it off the rectangle
// between two corner objects; each bounce scales that axis's speed by a
// random 0.95 to 1.05, so bounces never repeat exactly (the speed drifts).
#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "game/core/ManagedBehaviour.h"

class GameObject;

class BounceWithinBounds : public ManagedBehaviour {
public:
    COMPONENT_TYPE(BounceWithinBounds)

    static constexpr float MIN_BOUNCE_FACTOR = 0.95f, MAX_BOUNCE_FACTOR = 1.05f;

    Ref<GameObject> bottomLeftBounds, topRightBounds;
    float speed = 1;
    float objectRadius = 0;
    Vec2 direction{1, 1};

    void ManagedUpdate() override;
    void Reflect(Reflector& r) override;

private:
    // Bounces one axis: position and direction along it, between low and high.
    void Bounce(float& position, float& directionAxis, float low, float high) const;
};
