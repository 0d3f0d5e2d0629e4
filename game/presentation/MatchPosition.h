#pragma once
// Follows a target's world position on the chosen axes, plus an offset on
// every axis, after all per-frame updates. Without a target it stays where
// it is, or destroys its object when destroyIfTargetNull is set.
#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "game/core/ManagedBehaviour.h"

class GameObject;

class MatchPosition : public ManagedBehaviour {
public:
    COMPONENT_TYPE(MatchPosition)

    Ref<GameObject> target;
    Vec3 offset{0, 0, 0};
    bool x = true, y = true, z = true;
    bool destroyIfTargetNull = false;

    void ManagedLateUpdate() override;
    void Reflect(Reflector& r) override;
};
