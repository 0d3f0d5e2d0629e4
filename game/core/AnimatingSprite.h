/*
 * Supplies the frame list and the renderer to the playback in the base class, which decides when
 * to advance and calls the overrides with an index.
 */
#pragma once
// A frame-by-frame animation shown as sprites on the object's SpriteRenderer.
#include <vector>
#include "engine/scene/Object.h"
#include "game/core/FrameByFrameAnimation.h"

class SpriteRenderer;
struct Sprite;

class AnimatingSprite : public FrameByFrameAnimation {
public:
    COMPONENT_TYPE(AnimatingSprite)

    std::vector<const Sprite*> frames;
    // Empty until FindRendererComponent has run.
    Ref<SpriteRenderer> sR;

    int FrameCount() const override { return int(frames.size()); }
    void FindRendererComponent() override;
    void DisplayFrame(int frameIndex) override;
    void Clear() override;
    void Reflect(Reflector& r) override;
};
