#pragma once
// Places this object where `targetTransform` appears inside the render
// target of `renderCamera`, measured from the target's centre in world units
// at 100 pixels per unit (the object's parent matches the shown target).
#include "engine/render/Camera.h"
#include "game/core/ManagedBehaviour.h"

class RenderTextureRelativePosition : public ManagedBehaviour {
public:
    COMPONENT_TYPE(RenderTextureRelativePosition)

    Ref<Camera> renderCamera;
    Ref<GameObject> targetTransform;
    Vec2 offset{0, 0};

    void ManagedUpdate() override;
    void Reflect(Reflector& r) override;
};
