#pragma once
// A flickering value shown as the alpha of a set of sprites.
#include <vector>
#include "engine/scene/Object.h"
#include "game/core/SmoothFlickerValue.h"

class SpriteRenderer;

class SmoothFlickerSpriteAlpha : public SmoothFlickerValue {
public:
    COMPONENT_TYPE(SmoothFlickerSpriteAlpha)

    std::vector<Ref<SpriteRenderer>> spriteRenderers;

    void ApplyValue(float value) override;
    void Reflect(Reflector& r) override;
};
