#pragma once
// A shape for masked renderers: the art pixels of `sprite` whose alpha is
// above alphaCutoff (0..1), placed like a SpriteRenderer would place it.
// At cutoff 1 the shape is empty; at 0 it is every pixel with any alpha.
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

class SpriteMask : public Component {
public:
    COMPONENT_TYPE(SpriteMask)

    const Sprite* sprite = nullptr;
    float alphaCutoff = 0.2f;

    // The alpha byte above which a pixel is inside the shape (255: none is).
    int AlphaThreshold() const;
    void Reflect(Reflector& r) override;
};
