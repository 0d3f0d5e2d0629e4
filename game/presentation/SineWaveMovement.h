#pragma once
// A sine swing of the object's local position.
#include "game/presentation/SineWaveTransform.h"

class SineWaveMovement : public SineWaveTransform {
public:
    COMPONENT_TYPE(SineWaveMovement)

    Vec3 GetMagnitude() const override;
    void ApplyTransformation(Vec3 value) override;
};
