#pragma once
// Turns the object at a constant rate, in world or local angles.
#include "engine/base/Math.h"
#include "game/core/ManagedBehaviour.h"

class AutoRotate : public ManagedBehaviour {
public:
    COMPONENT_TYPE(AutoRotate)

    Vec3 rotationSpeed{0, 0, 0};  // degrees per second
    bool local = false;

    void ManagedUpdate() override;
    void Reflect(Reflector& r) override;
};
