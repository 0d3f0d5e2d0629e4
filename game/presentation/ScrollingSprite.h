#pragma once
// Feeds a tiled renderer's material the speed its picture scrolls at.
#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "game/core/ManagedBehaviour.h"

class SpriteRenderer;

class ScrollingSprite : public ManagedBehaviour {
public:
    COMPONENT_TYPE(ScrollingSprite)

    static constexpr const char* SCROLL_SPEED_PROPERTY = "_ScrollSpeed";

    Ref<SpriteRenderer> tilingRenderer;
    Vec2 scrollSpeed{0, 0};

    void ManagedUpdate() override;
    void Reflect(Reflector& r) override;
};
