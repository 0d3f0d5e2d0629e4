/*
 * Projects the target through the camera on every update and turns the viewport point into a local
 * position; without a camera or target the object stays where it was.
 */
#include "game/pixel/RenderTextureRelativePosition.h"

#include "engine/scene/GameObject.h"
#include "engine/assets/Reflect.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(RenderTextureRelativePosition);

void RenderTextureRelativePosition::ManagedUpdate() {
    Camera* camera = renderCamera.Get();
    GameObject* target = targetTransform.Get();
    if (!camera || !target) return;
    const Vec3 v = camera->WorldToViewportPoint(target->transform().Position());
    // Without a target the camera draws to the screen: its own pixels stand in.
    RenderTexture* rt = camera->targetTexture.Get();
    const float w = rt ? float(rt->Width()) : float(camera->PixelWidth());
    const float h = rt ? float(rt->Height()) : float(camera->PixelHeight());
    // Subtracting half the size makes viewport 0.5 the origin. At width 480, a v.x of 0.75 gives
    // 3.6 - 2.4 = 1.2, before the offset is added.
    transform().SetLocalPosition(
        {v.x * w * 0.01f - w * 0.01f * 0.5f + offset.x, v.y * h * 0.01f - h * 0.01f * 0.5f + offset.y, 0});
}

void RenderTextureRelativePosition::Reflect(Reflector& r) {
    r.Field("renderCamera", renderCamera);
    r.Field("targetTransform", targetTransform);
    r.Field("offset", offset);
}
