#pragma once
// A sine swing of the object's local Euler angles (degrees).
#include "game/presentation/SineWaveTransform.h"

class SineWaveRotation : public SineWaveTransform {
public:
    COMPONENT_TYPE(SineWaveRotation)

    Vec3 GetMagnitude() const override;
    void ApplyTransformation(Vec3 value) override;
};
