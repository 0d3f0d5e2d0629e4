#pragma once
// A sine swing of the object's local scale.
#include "game/presentation/SineWaveTransform.h"

class SineWaveScale : public SineWaveTransform {
public:
    COMPONENT_TYPE(SineWaveScale)

    Vec3 GetMagnitude() const override;
    void ApplyTransformation(Vec3 value) override;
};
