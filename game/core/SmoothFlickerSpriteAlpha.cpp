/*
 * Copies the flickering value into the alpha of each listed sprite, leaving the other colour
 * channels as they are.
 */
#include "game/core/SmoothFlickerSpriteAlpha.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(SmoothFlickerSpriteAlpha);

void SmoothFlickerSpriteAlpha::Reflect(Reflector& r) {
    SmoothFlickerValue::Reflect(r);
    r.Field("spriteRenderers", spriteRenderers);
}

void SmoothFlickerSpriteAlpha::ApplyValue(float value) {
    // Entries that are empty are skipped.
    for (Ref<SpriteRenderer>& renderer : spriteRenderers)
        if (renderer) renderer->color.a = value;
}
