/*
 * Writes the colour once, in Start, so changing the fields afterwards has no effect on the
 * material. Without a renderer it does nothing.
 */
#include "game/presentation/SetMaterialColorOnStart.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(SetMaterialColorOnStart);

void SetMaterialColorOnStart::Reflect(Reflector& r) {
    r.Field("coloredRenderer", coloredRenderer);
    r.Field("color", color);
    r.Field("materialColorId", materialColorId);
}

void SetMaterialColorOnStart::Start() {
    if (coloredRenderer) coloredRenderer->GetMaterial().SetColor(materialColorId, color);
}
