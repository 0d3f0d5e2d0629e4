/*
 * Shows the frame index chosen by the base animation as a sprite. The renderer is looked up once
 * through FindRendererComponent, and without one both drawing methods do nothing.
 */
#include "game/core/AnimatingSprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(AnimatingSprite);

void AnimatingSprite::Reflect(Reflector& r) {
    FrameByFrameAnimation::Reflect(r);
    r.Field("frames", frames);
}

void AnimatingSprite::FindRendererComponent() { sR = GetComponent<SpriteRenderer>(); }

void AnimatingSprite::DisplayFrame(int frameIndex) {
    if (!sR) return;
    // With 3 frames, indices 0 to 2 are drawn; -1 or 3 blanks the renderer instead of reading
    // outside the list.
    if (frameIndex < 0 || frameIndex >= FrameCount()) {
        Clear();
        return;
    }
    sR->sprite = frames[size_t(frameIndex)];
}

void AnimatingSprite::Clear() {
    if (sR) sR->sprite = nullptr;
}
