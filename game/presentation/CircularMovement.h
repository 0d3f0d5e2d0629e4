#pragma once
// Runs the object round an ellipse about its parent's origin: it starts at
// the top and, for a positive speed, turns clockwise.
#include "engine/base/Math.h"
#include "game/core/ManagedBehaviour.h"

class CircularMovement : public ManagedBehaviour {
public:
    COMPONENT_TYPE(CircularMovement)

    Vec2 radii{1, 1};
    float speed = 1;                     // radians per second
    float normalizedPositionOffset = 0;  // whole turns
    float timer = 0;

    void SetPositionOffset(float offset) { normalizedPositionOffset = offset; }

    void ManagedUpdate() override;
    void Reflect(Reflector& r) override;
};
