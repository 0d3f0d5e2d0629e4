#pragma once
// Shows a rotation with pre-rotated frames: the frame nearest the rotation,
// with the object turned by the remainder (at most half a step). A rotation
// past the last frame wraps round the frame list.
#include <vector>
#include "engine/scene/Object.h"
#include "game/core/ManagedBehaviour.h"

class SpriteRenderer;
struct Sprite;

class RotatedSpriteDisplayer : public ManagedBehaviour {
public:
    COMPONENT_TYPE(RotatedSpriteDisplayer)

    std::vector<const Sprite*> rotationFrames;
    Ref<SpriteRenderer> spriteRenderer;
    float rotationRange = 360;  // degrees covered by the frames

    void SetRotation(float givenRotation);
    void Reflect(Reflector& r) override;
};
