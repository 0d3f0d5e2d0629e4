#pragma once
// Copies (or mirrors, with inverse) a target's local angles on the chosen
// axes, plus an offset on every axis.
#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "game/core/ManagedBehaviour.h"

class GameObject;

class MatchRotation : public ManagedBehaviour {
public:
    COMPONENT_TYPE(MatchRotation)

    Ref<GameObject> transformToMatch;
    bool matchX = false, matchY = false, matchZ = false;
    bool inverse = false;
    Vec3 offset{0, 0, 0};  // degrees

    void ManagedUpdate() override;
    void Reflect(Reflector& r) override;
};
