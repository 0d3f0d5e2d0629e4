#pragma once
// Snaps a sprite so that its pixels, not its pivot, land on the main
// camera's pixel grid, just before each camera draws it.
#include "engine/render/SpriteRenderer.h"
#include "game/pixel/PixelSnapElement.h"

class PixelSnapSprite : public PixelSnapElement {
public:
    COMPONENT_TYPE(PixelSnapSprite)

    const Sprite* sprite = nullptr;  // the sprite shown, refreshed at each snap
    Ref<SpriteRenderer> spriteRenderer;

    void Start() override;
    void OnWillRenderObject() override;
    void SnapToPixelGrid() override;
};
