#pragma once
// Holds chosen world angles fixed, whatever the parent does.
#include "game/core/ManagedBehaviour.h"

class FixedRotation : public ManagedBehaviour {
public:
    COMPONENT_TYPE(FixedRotation)

    bool fixX = false;
    float xRotation = 0;
    bool fixY = false;
    float yRotation = 0;
    bool fixZ = false;
    float zRotation = 0;

    void ManagedUpdate() override;
    void Reflect(Reflector& r) override;
};
