/*
 * Moves nothing itself: it writes the speed into the red and green channels of a material property
 * on every update, so a changed scrollSpeed takes effect by the next one.
 */
#include "game/presentation/ScrollingSprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(ScrollingSprite);

void ScrollingSprite::Reflect(Reflector& r) {
    r.Field("tilingRenderer", tilingRenderer);
    r.Field("scrollSpeed", scrollSpeed);
}

void ScrollingSprite::ManagedUpdate() {
    if (tilingRenderer)
        tilingRenderer->GetMaterial().SetColor(SCROLL_SPEED_PROPERTY, Color(scrollSpeed.x, scrollSpeed.y, 0, 0));
}
