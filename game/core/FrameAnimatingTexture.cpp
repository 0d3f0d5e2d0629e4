/*
 * Writes the current frame into a texture property of the renderer's material. Both drawing and
 * clearing go through SetTexture, so the check for a missing renderer sits in one place.
 */
#include "game/core/FrameAnimatingTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(FrameAnimatingTexture);

void FrameAnimatingTexture::Reflect(Reflector& r) {
    FrameByFrameAnimation::Reflect(r);
    r.Field("frames", frames);
    r.Field("texturePropertyId", texturePropertyId);
}

void FrameAnimatingTexture::FindRendererComponent() { renderer = GetComponent<SpriteRenderer>(); }

void FrameAnimatingTexture::DisplayFrame(int frameIndex) {
    // Checked before indexing: an index outside the list sets a null texture, as Clear does.
    bool inRange = frameIndex >= 0 && frameIndex < FrameCount();
    SetTexture(inRange ? frames[size_t(frameIndex)] : nullptr);
}

void FrameAnimatingTexture::SetTexture(const Sprite* texture) {
    if (renderer) renderer->GetMaterial().SetTexture(texturePropertyId, texture);
}
